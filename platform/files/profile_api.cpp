/*
 * Answers the ini file calls from a process-wide cache of parsed files and writes changes straight
 * through to disk. A call that passes its argument checks first maps the Windows name to a Linux
 * path, then holds the one mutex across load, lookup and write-back. Load trusts a cached copy
 * only while the file's stat data still match, and parses again otherwise. A write edits a copy of
 * the parsed text, and Store caches that copy only after the rename has succeeded.
 */
#include "platform/files/profile_api.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_text.h"
#include "platform/text/gbk.h"

namespace platform::files {
namespace {

// Parsed files by Linux path, reused while the file on disk is unchanged.
struct CachedFile {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  ProfileText text;
};

struct ProfileState {
  std::mutex mutex;
  std::map<std::string, CachedFile> cache;
};

ProfileState& State() {
  static ProfileState state;
  return state;
}

// Size alone would miss an edit such as "x=1" to "x=2", so the modification time counts to the
// nanosecond, and the inode catches a file that another was renamed over.
bool SameStat(const CachedFile& c, const struct stat& st) {
  return c.device == st.st_dev && c.inode == st.st_ino && c.size == st.st_size &&
         c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

void Remember(ProfileState& s, const std::string& path, const struct stat& st, ProfileText text) {
  CachedFile& c = s.cache[path];
  c.device = st.st_dev;
  c.inode = st.st_ino;
  c.size = st.st_size;
  c.modified = st.st_mtim;
  c.text = std::move(text);
}

bool ReadAll(const std::string& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buf[8192];
  ssize_t n;
  bytes.clear();
  while ((n = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
  close(fd);
  // Zero from read means end of file and a negative result means an error, so a failure halfway
  // rejects the whole file instead of passing on its first part.
  return n == 0;
}

std::optional<std::string> ResolveProfileFile(std::string_view fileName) {
  ResolveOptions options;
  options.anchor = Anchor::kBaseDirectory;
  auto resolved = ResolvePath(fileName, options);
  if (!resolved) return std::nullopt;
  return resolved->linuxPath;
}

// The parsed file (empty when missing; `exists` tells). Caller holds the state's mutex.
const ProfileText& Load(ProfileState& s, const std::string& path, bool& exists) {
  // Static because the function returns a reference, which must outlive the call when there is no
  // cache entry to point at.
  static const ProfileText empty;
  struct stat st;
  exists = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (!exists) {
    s.cache.erase(path);
    return empty;
  }
  auto it = s.cache.find(path);
  if (it != s.cache.end() && SameStat(it->second, st)) return it->second.text;
  std::string bytes;
  if (!ReadAll(path, bytes)) {
    exists = false;
    return empty;
  }
  // The stat data were taken before the bytes were read. If the file changes in between, the entry
  // carries the older stamp, and the next call sees the difference and reads again.
  Remember(s, path, st, ProfileText(bytes));
  return s.cache[path].text;
}

// Writes the whole file through a new file in the same folder renamed over the old one.
bool Store(ProfileState& s, const std::string& path, const ProfileText& text, mode_t mode) {
  // The new file sits beside the old one because rename can only replace a file within one file
  // system.
  std::string temp = path + ".~write";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
  }
  std::string bytes = text.Bytes();
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The mode given to open is cut by the umask, so the old file's permission bits are set
  // explicitly. Zero means there was no old file and the defaults stay.
  if (mode != 0) fchmod(fd, mode);
  // Some file systems report a failed write only at close, so its result counts before the rename.
  if (close(fd) != 0) ok = false;
  // The rename runs only when each byte was written. Until then the old file is untouched, and on
  // failure only the temporary file is removed.
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  struct stat st;
  if (stat(path.c_str(), &st) == 0) Remember(s, path, st, text);
  return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Null when the texts are acceptable, else the reason.
const char* RefusalReason(const char* section, const char* key, const char* value) {
  // The parser ends a section name at the first ']', so "A]x" would read back as "A" and never be
  // found under the name it was written with.
  if (section && (HasLineBreak(section) || std::strchr(section, ']'))) return "section name";
  // Such keys would read back as something else: "k=v" with value "1" gives the line "k=v=1",
  // which is key "k", while a leading '[' makes a header and a leading ';' a comment.
  if (key && (HasLineBreak(key) || std::strchr(key, '=') || key[0] == '[' || key[0] == ';')) {
    return "key name";
  }
  if (value && HasLineBreak(value)) return "value with a line break";
  return nullptr;
}

// The enumeration forms' answer: zero-terminated names and one more zero; a list that does
// not fit is cut to size − 2 bytes and still ends in two zeros.
DWORD CopyList(const std::vector<std::string>& names, LPSTR out, DWORD size) {
  // The size must be at least 1. The names "One" and "two" make 8 bytes with their zeros: a 9-byte
  // buffer holds them plus the closing zero and the answer is 8, while a 5-byte buffer gets "One"
  // and two zeros and the answer is 3.
  std::string all;
  for (const auto& name : names) all += name + '\0';
  if (all.empty()) {
    out[0] = 0;
    if (size > 1) out[1] = 0;
    return 0;
  }
  if (all.size() + 1 <= size) {
    std::memcpy(out, all.data(), all.size());
    out[all.size()] = 0;
    return static_cast<DWORD>(all.size());
  }
  if (size < 2) {
    out[0] = 0;
    return 0;
  }
  std::memcpy(out, all.data(), size - 2);
  out[size - 2] = 0;
  out[size - 1] = 0;
  return size - 2;
}

}  // namespace

std::optional<std::string> ReadProfileValue(std::string_view fileName, std::string_view section,
                                            std::string_view key) {
  auto path = ResolveProfileFile(fileName);
  if (!path) return std::nullopt;
  ProfileState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  bool exists = false;
  // Find returns its own string, made while the lock is still held, so nothing refers to the cache
  // afterwards.
  return Load(s, *path, exists).Find(section, key);
}

}  // namespace platform::files

using platform::files::ProfileText;

DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedString, DWORD size, LPCSTR fileName) {
  if (!returnedString || size == 0) return 0;
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    returnedString[0] = 0;
    return 0;
  }
  auto path = platform::files::ResolveProfileFile(fileName);
  std::optional<std::string> value;
  std::vector<std::string> names;
  // Either null selects a list, and a null section wins: the key name is then ignored.
  bool listing = !appName || !keyName;
  if (path) {
    auto& s = platform::files::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool exists = false;
    const ProfileText& text = platform::files::Load(s, *path, exists);
    // A missing file only sets the error. The lookup goes on with the empty text and ends at the
    // default or an empty list.
    if (!exists) SetLastError(ERROR_FILE_NOT_FOUND);
    if (!appName) {
      names = text.SectionNames();
    } else if (!keyName) {
      names = text.KeyNames(appName);
    } else {
      value = text.Find(appName, keyName);
    }
  }
  if (listing) return platform::files::CopyList(names, returnedString, size);
  if (!value) {
    std::string fallback = defaultText ? defaultText : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
    value = fallback;
  }
  // The terminator needs a byte too, so a 4-byte value in a 4-byte buffer is cut to 3.
  if (value->size() >= size) {
    std::memcpy(returnedString, value->data(), size - 1);
    returnedString[size - 1] = 0;
    SetLastError(ERROR_MORE_DATA);
    return size - 1;
  }
  std::memcpy(returnedString, value->c_str(), value->size() + 1);
  return static_cast<DWORD>(value->size());
}

UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName) {
  if (!appName || !keyName || !fileName) return static_cast<UINT>(defaultValue);
  auto value = platform::files::ReadProfileValue(fileName, appName, keyName);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return platform::files::ParseProfileInt(*value);
}

BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!appName) {
    if (!keyName && !value) return TRUE;  // the flush form: nothing is held back
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (const char* why = platform::files::RefusalReason(appName, keyName, value)) {
    DRAVO_WARN("files", "refused a profile write (%s) to \"%s\"", why,
               platform::text::GbkToUtf8(fileName).c_str());
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto path = platform::files::ResolveProfileFile(fileName);
  if (!path) return FALSE;

  auto& s = platform::files::State();
  std::lock_guard<std::mutex> lock(s.mutex);
  struct stat st;
  // The rename in Store needs write permission on the folder only, so it would replace a read-only
  // file. The owner's write bit is tested as well as access() because access() grants root writing
  // whatever the mode says.
  bool exists = stat(path->c_str(), &st) == 0;
  if (exists &&
      (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0 || access(path->c_str(), W_OK) != 0)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool loaded = false;
  // A copy, so that a failed Store leaves the cached text equal to the file on disk.
  ProfileText text = platform::files::Load(s, *path, loaded);
  // The file is there but could not be read. Going on would replace its whole content with the one
  // new key.
  if (exists && !loaded) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!keyName) {
    if (!exists) return TRUE;
    text.DeleteSection(appName);
  } else if (!value) {
    if (!exists) return TRUE;
    text.DeleteKey(appName, keyName);
  } else {
    text.Set(appName, keyName, value);
  }
  return platform::files::Store(s, *path, text, exists ? (st.st_mode & 07777) : 0) ? TRUE : FALSE;
}
