/*
 * Wraps one stdio stream at a time. A short Write sets m_Failed, which lasts until Close, so the
 * result of Close tells whether data was lost.
 */
#include "engines/vantor/v_file.h"

#include <sys/stat.h>

#include "platform/files/file_api.h"

int VFile::Open(const char* path, int mode) {
  // Runs even when the arguments are then refused, and drops the result for the earlier file.
  Close();
  if (!path || (mode != kRead && mode != kWrite)) return -1;
  m_File = platform::files::OpenFile(path, mode == kRead ? "rb" : "wb");
  m_Failed = false;
  return m_File ? 0 : -1;
}

uint32_t VFile::Read(void* buffer, uint32_t size) {
  if (!m_File || !buffer) return 0;
  return static_cast<uint32_t>(std::fread(buffer, 1, size, m_File));
}

uint32_t VFile::Write(const void* buffer, uint32_t size) {
  if (!m_File || !buffer) return 0;
  const size_t n = std::fwrite(buffer, 1, size, m_File);
  if (n != size) m_Failed = true;
  return static_cast<uint32_t>(n);
}

uint64_t VFile::GetSize() const {
  if (!m_File) return 0;
  struct stat st {};
  if (fstat(fileno(m_File), &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

int VFile::Close() {
  if (!m_File) return 0;
  // fclose stands first so the stream is closed even after a failed write; it also flushes, so
  // buffered bytes can still fail here.
  const bool ok = std::fclose(m_File) == 0 && !m_Failed;
  m_File = nullptr;
  m_Failed = false;
  return ok ? 0 : -1;
}
