#include "platform/ui/cfile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <strings.h>
#include <vector>

#include "platform/text/gbk.h"

namespace platform::ui {

std::string MapFilePath(const std::string& systemPath) {
  // Split on separators, stepping over double-byte characters (a trail byte may be 0x5C).
  std::vector<std::string> parts;
  std::string cur;
  for (size_t i = 0; i < systemPath.size(); ++i) {
    auto b = static_cast<unsigned char>(systemPath[i]);
    if (text::IsGbkLeadByte(b) && i + 1 < systemPath.size()) {
      cur += systemPath[i];
      cur += systemPath[++i];
    } else if (b == '\\' || b == '/') {
      if (!cur.empty() || parts.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += systemPath[i];
    }
  }
  parts.push_back(cur);
  bool absolute = !systemPath.empty() && (systemPath[0] == '\\' || systemPath[0] == '/');
  std::string out = absolute ? "/" : "";
  for (size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    std::string name = text::GbkToUtf8(parts[i]);
    std::string dir = out.empty() ? "." : out;
    struct stat st;
    if (stat((dir + "/" + name).c_str(), &st) != 0) {
      if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
          if (strcasecmp(e->d_name, name.c_str()) == 0) {
            name = e->d_name;
            break;
          }
        }
        closedir(d);
      }
    }
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
  }
  return out;
}

}  // namespace platform::ui

namespace {

int CauseFromErrno(int err) {
  switch (err) {
    case ENOENT: return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR: return CFileException::badPath;
    case ENOSPC: return CFileException::diskFull;
    default: return CFileException::genericException;
  }
}

}  // namespace

CFile::CFile(const char* fileName, UINT openFlags) {
  CFileException e;
  if (!Open(fileName, openFlags, &e)) throw e;
}

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  Close();
  if (!fileName || !*fileName) {
    if (error) *error = CFileException(CFileException::badPath, fileName ? fileName : "");
    return FALSE;
  }
  std::string path = platform::ui::MapFilePath(fileName);
  UINT access = openFlags & 3;
  const char* mode = "rb";
  if (openFlags & modeCreate) {
    if (openFlags & modeNoTruncate) {
      // Create when absent, keep the content otherwise.
      std::FILE* probe = std::fopen(path.c_str(), "ab");
      if (probe) std::fclose(probe);
      mode = access == modeRead ? "rb" : "r+b";
    } else {
      mode = access == modeRead ? "w+b" : (access == modeWrite ? "wb" : "w+b");
    }
  } else {
    mode = access == modeRead ? "rb" : "r+b";
  }
  errno = 0;
  m_File = std::fopen(path.c_str(), mode);
  if (!m_File) {
    if (error) {
      *error = CFileException(CauseFromErrno(errno), fileName);
      error->m_lOsError = errno;
    }
    return FALSE;
  }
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
  int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
  if (std::fseek(m_File, static_cast<long>(offset), whence) != 0) {
    throw CFileException(CFileException::badPath, m_Path);
  }
  return GetPosition();
}
