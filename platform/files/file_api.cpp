/*
 * Carries out Windows file calls with POSIX ones. A call that takes a name usually passes it
 * through ResolvePath, decides from `exists` and `parentExists` which Windows error applies, and
 * only then touches linuxPath. When ResolvePath gives no result the call fails without setting an
 * error of its own, so the reason must already be in the last error. Errors of the POSIX calls
 * themselves go through ErrorFromErrno. The current directory is state shared by the process, held
 * behind platform::files.
 */
#include "platform/files/file_api.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace {

using platform::files::ResolvedPath;
using platform::files::ResolvePath;

// Only the address of the one instance matters: it serves as a non-null handle that no other
// object shares.
struct HostModule {
  int unused = 0;
};
HostModule hostModule;
HMODULE HostModuleHandle() { return reinterpret_cast<HMODULE>(&hostModule); }

// Takes errno as it was right after the failed call, before anything else can change it. Values
// not listed come out as ERROR_INVALID_PARAMETER.
DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

// Copies `text` with its terminator when it fits; otherwise writes nothing. Windows' answer:
// the length written, or the size needed including the terminator.
DWORD CopyOut(const std::string& text, DWORD bufferLength, LPSTR buffer) {
  // A text of 10 characters needs 11 bytes: with bufferLength 10 the answer is 11 and nothing is
  // written, with 11 it is copied and the answer is 10. A result below bufferLength therefore
  // means success.
  if (!buffer || bufferLength <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a directory counts as one; a failing stat reads as
  // false.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  return CopyOut(platform::files::ToWindowsName(platform::files::CurrentDirectory()), bufferLength,
                 buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR pathName) {
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto resolved = ResolvePath(pathName);
  if (!resolved) return FALSE;
  if (!resolved->exists || !IsDirectory(resolved->linuxPath)) {
    // A name that exists but is no directory gives ERROR_PATH_NOT_FOUND, a missing one
    // ERROR_FILE_NOT_FOUND.
    SetLastError(resolved->exists ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  platform::files::SetCurrentDirectoryPath(resolved->linuxPath);
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module && module != HostModuleHandle()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string name = platform::files::ToWindowsName(platform::files::ModulePath());
  // Equality is cut too, since the terminator needs a byte: with size 8, a name of 8 characters
  // keeps 7 and the result is 8.
  if (name.size() >= size) {
    std::memcpy(fileName, name.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, name.c_str(), name.size() + 1);
  // Clears an earlier ERROR_INSUFFICIENT_BUFFER, so a caller that tests the last error does not
  // take a whole name for a cut one.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(name.size());
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return HostModuleHandle();
}

BOOL CreateDirectoryA(LPCSTR pathName, LPVOID) {
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto resolved = ResolvePath(pathName);
  if (!resolved) return FALSE;
  if (resolved->exists) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // Only the last part of the path is created; missing folders above it are an error.
  if (!resolved->parentExists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(resolved->linuxPath.c_str(), 0777) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto resolved = ResolvePath(fileName);
  if (!resolved) return FALSE;
  struct stat st;
  if (!resolved->exists || stat(resolved->linuxPath.c_str(), &st) != 0) {
    SetLastError(resolved->parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // unlink asks for write permission on the folder, not on the file, so the Windows rule for
  // read-only files has to be applied here. Only the owner's write bit is looked at.
  if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(resolved->linuxPath.c_str()) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  if (!existingFileName || !newFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto from = ResolvePath(existingFileName);
  if (!from) return FALSE;
  if (!from->exists) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  auto to = ResolvePath(newFileName);
  if (!to) return FALSE;
  // rename replaces an existing file without asking, so the flag must be tested before it.
  if (to->exists && (flags & MOVEFILE_REPLACE_EXISTING) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!to->parentExists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (rename(from->linuxPath.c_str(), to->linuxPath.c_str()) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName) {
  return MoveFileExA(existingFileName, newFileName, 0);
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  auto resolved = ResolvePath(fileName);
  if (!resolved) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (!resolved->exists || stat(resolved->linuxPath.c_str(), &st) != 0) {
    SetLastError(resolved->parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  // A file of mode 0444 answers 0x21, archive plus read-only; a writable directory answers 0x10.
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

BOOL PathFileExistsA(LPCSTR path) {
  if (!path) return FALSE;
  auto resolved = ResolvePath(path);
  // Directories count as well as files.
  return resolved && resolved->exists ? TRUE : FALSE;
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  std::string name = platform::files::ToWindowsName(platform::files::TempDirectory());
  // Avoids a doubled backslash when the name already ends in one; back() requires a non-empty
  // name.
  if (name.back() != '\\') name += '\\';
  return CopyOut(name, bufferLength, buffer);
}

UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
  if (!pathName || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = pathName;
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  std::string prefix = prefixString ? std::string(prefixString).substr(0, 3) : std::string();
  auto nameFor = [&](UINT number) {
    char hex[8];
    // The mask keeps the number to four hex digits, which fit `hex` with the terminator. 0x12345
    // becomes "2345".
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFFu);
    return folder + prefix + hex + ".TMP";
  };
  auto fits = [&](const std::string& name) {
    // MAX_PATH includes the terminator, so a name of exactly that length is already too long.
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
    std::memcpy(tempFileName, name.c_str(), name.size() + 1);
    return true;
  };
  // Only forms the name: the folder is not checked and no file is created.
  if (unique != 0) return fits(nameFor(unique)) ? (unique & 0xFFFFu) : 0;

  auto folderResolved = ResolvePath(folder);
  if (!folderResolved) return 0;
  if (!folderResolved->exists || !IsDirectory(folderResolved->linuxPath)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  // Seeded from clock and process id so that processes running side by side are unlikely to start
  // at the same number; the atomic step gives threads different ones.
  static std::atomic<UINT> counter{
      static_cast<UINT>(std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid())};
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    UINT number = counter.fetch_add(1) & 0xFFFFu;
    // 0 is the failure result, so it cannot serve as a file's number.
    if (number == 0) continue;
    std::string name = nameFor(number);
    auto resolved = ResolvePath(name);
    if (!resolved) return 0;
    if (resolved->exists) continue;
    // Another process may create the file after the `exists` test. O_EXCL makes open fail in that
    // case, and EEXIST moves on to the next number.
    int fd = open(resolved->linuxPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      SetLastError(ErrorFromErrno(errno));
      return 0;
    }
    close(fd);
    return fits(name) ? number : 0;
  }
  // Reached when every attempt met a taken name or the skipped 0.
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

namespace platform::files {

std::FILE* OpenFile(std::string_view windowsName, const char* mode, const ResolveOptions& options) {
  auto resolved = ResolvePath(windowsName, options);
  if (!resolved) return nullptr;
  // No `exists` test here, because `mode` decides whether a missing file is an error: "r" fails
  // with ERROR_FILE_NOT_FOUND, "w" creates it. The caller closes the result with fclose.
  std::FILE* f = std::fopen(resolved->linuxPath.c_str(), mode);
  if (!f) SetLastError(ErrorFromErrno(errno));
  return f;
}

}  // namespace platform::files
