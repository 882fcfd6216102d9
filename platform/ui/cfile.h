// CFile: the class library's binary file over a Linux file. Paths are the system's own
// (GBK, either separator, any letter case of existing components; platform/files maps them).
// Open answers FALSE and fills the optional exception record; Read answers the bytes read;
// Write and the constructor that opens throw CFileException on failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ui/cstring.h"

class CFileException {
 public:
  enum Cause {
    none = 0,
    genericException,
    fileNotFound,
    badPath,
    accessDenied,
    diskFull,
    endOfFile,
    invalidFile
  };
  CFileException() = default;
  CFileException(int cause, const char* fileName) : m_cause(cause), m_strFileName(fileName) {}
  int m_cause = none;
  int m_lOsError = 0;
  CString m_strFileName;
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(const char* fileName, UINT openFlags);  // throws CFileException
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();
  bool IsOpen() const { return m_File != nullptr; }

  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);  // throws CFileException
  virtual void Flush();
  uint64_t GetLength() const;
  uint64_t GetPosition() const;
  uint64_t Seek(int64_t offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return Seek(0, end); }
  const CString& GetFilePath() const { return m_Path; }

 private:
  std::FILE* m_File = nullptr;
  CString m_Path;
};
