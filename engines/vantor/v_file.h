// VFile: the Vantor engine's file, by Windows-style name (GBK, '\' separators, any letter
// case; relative names against the current directory). Open mode 1 reads, mode 2 creates or
// truncates for writing. Read and Write answer the bytes moved, so a short read shows.
#pragma once

#include <cstdint>
#include <cstdio>

class VFile {
 public:
  static constexpr int kRead = 1;
  static constexpr int kWrite = 2;

  VFile() = default;
  ~VFile() { Close(); }
  VFile(const VFile&) = delete;
  VFile& operator=(const VFile&) = delete;

  // 0 when open; -1 for a bad mode or a file that cannot be opened.
  int Open(const char* path, int mode);
  uint32_t Read(void* buffer, uint32_t size);
  uint32_t Write(const void* buffer, uint32_t size);
  // Bytes of the file (a file open for reading); 0 when closed.
  uint64_t GetSize() const;
  // 0 when everything written reached the file (or nothing was open); -1 otherwise.
  int Close();
  bool IsOpen() const { return m_File != nullptr; }

 private:
  std::FILE* m_File = nullptr;
  bool m_Failed = false;
};
