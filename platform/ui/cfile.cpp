/*
 * Resolves a system path to a Linux one, turns the open flags into an fopen mode and runs all
 * further work on that FILE*. A closed object reads 0 bytes and reports length and position 0,
 * while Seek and non-empty writes throw.
 */
#include "platform/ui/cfile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/path_map.h"

namespace {

int CauseFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return CFileException::accessDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
      return CFileException::badPath;
    case ENOSPC:
      return CFileException::diskFull;
    default:
      return CFileException::genericException;
  }
}

}  // namespace

CFile::CFile(const char* fileName, UINT openFlags) {
  CFileException e;
  if (!Open(fileName, openFlags, &e)) throw e;
}

CFile::~CFile() { Close(); }

// Closes the current file before checking anything, so a failed Open leaves the object closed.
BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  Close();
  if (!fileName || !*fileName) {
    if (error) *error = CFileException(CFileException::badPath, fileName ? fileName : "");
    return FALSE;
  }
  auto resolved = platform::files::ResolvePath(fileName);
  if (!resolved) {
    if (error) *error = CFileException(CFileException::badPath, fileName);
    return FALSE;
  }
  const std::string& path = resolved->linuxPath;
  // The low two bits hold a value, not flags: 0 read, 1 write, 2 both.
  UINT access = openFlags & 3;
  const char* mode = "rb";
  if (openFlags & modeCreate) {
    if (openFlags & modeNoTruncate) {
      // Create when absent, keep the content otherwise.
      std::FILE* probe = std::fopen(path.c_str(), "ab");
      if (probe) std::fclose(probe);
      mode = access == modeRead ? "rb" : "r+b";
    } else {
      // Even read access needs a "w" mode here, because "rb" would not create the file.
      mode = access == modeRead ? "w+b" : (access == modeWrite ? "wb" : "w+b");
    }
  } else {
    // Both modes need an existing file, so write access without modeCreate fails on a missing one.
    mode = access == modeRead ? "rb" : "r+b";
  }
  // Cleared so that a stale error is not taken for this call's.
  errno = 0;
  m_File = std::fopen(path.c_str(), mode);
  if (!m_File) {
    if (error) {
      *error = CFileException(CauseFromErrno(errno), fileName);
      error->m_lOsError = errno;
    }
    return FALSE;
  }
  // Keeps the caller's spelling, not the resolved path; Close leaves it in place.
  m_Path = fileName;
  return TRUE;
}

void CFile::Close() {
  if (m_File) std::fclose(m_File);
  m_File = nullptr;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (!m_File || !buffer || count == 0) return 0;
  return static_cast<UINT>(std::fread(buffer, 1, count, m_File));
}

void CFile::Write(const void* buffer, UINT count) {
  // Comes before the open check, so a zero-byte write to a closed file does not throw.
  if (count == 0) return;
  if (!m_File || !buffer) throw CFileException(CFileException::genericException, m_Path);
  if (std::fwrite(buffer, 1, count, m_File) != count) {
    throw CFileException(CauseFromErrno(errno), m_Path);
  }
}

void CFile::Flush() {
  if (m_File && std::fflush(m_File) != 0) throw CFileException(CauseFromErrno(errno), m_Path);
}

uint64_t CFile::GetLength() const {
  if (!m_File) return 0;
  // fstat sees only what has left the stdio buffer, so pending writes are pushed out first to be
  // counted.
  std::fflush(m_File);
  struct stat st;
  if (fstat(fileno(m_File), &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

uint64_t CFile::GetPosition() const {
  if (!m_File) return 0;
  long p = std::ftell(m_File);
  return p < 0 ? 0 : static_cast<uint64_t>(p);
}

uint64_t CFile::Seek(int64_t offset, UINT from) {
  if (!m_File) throw CFileException(CFileException::genericException, m_Path);
  // Any origin other than current or end counts from the beginning.
  int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
  if (std::fseek(m_File, static_cast<long>(offset), whence) != 0) {
    throw CFileException(CFileException::badPath, m_Path);
  }
  return GetPosition();
}
