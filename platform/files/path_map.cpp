/*
 * Turns Windows-style GBK names into Linux paths and holds the process-wide directories they are
 * taken against. ResolvePath strips the drive, splits the name into UTF-8 components, puts the
 * anchor's components in front of a relative name, applies the dots as text and then looks up the
 * disk spelling. The directories sit in one mutex-guarded record, given its defaults by the first
 * accessor that runs. A refusal logs a line, sets the last error and returns nullopt.
 */
#include "platform/files/path_map.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

namespace platform::files {
namespace {

struct Places {
  std::mutex mutex;
  bool initialised = false;
  std::string base;
  std::string current;
  std::string module;  // empty: follows the base directory
  std::string temp;
};

Places& State() {
  static Places places;
  return places;
}

// Lexically cleaned absolute path without a trailing slash ("/" for the root).
std::string CleanLinuxPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      // ".." at the root is dropped, so "/a/../../b" gives "/b".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// A relative path is taken against the process's real working directory, not against the `current`
// kept in Places.
std::string AbsoluteLinuxPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return CleanLinuxPath(path);
  char buf[PATH_MAX];
  std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
  return CleanLinuxPath(cwd + "/" + path);
}

// The caller must hold s.mutex. Setters call this too before they assign, so the defaults cannot
// later overwrite a directory that was set explicitly.
void EnsureInitialised(Places& s) {
  if (s.initialised) return;
  s.initialised = true;
  char buf[PATH_MAX];
  s.base = CleanLinuxPath(getcwd(buf, sizeof buf) ? buf : "/");
  s.current = s.base;
  const char* tmp = getenv("TMPDIR");
  s.temp = CleanLinuxPath(tmp && tmp[0] == '/' ? tmp : "/tmp");
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool Exists(const std::string& path, bool* isDir = nullptr) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (isDir) *isDir = S_ISDIR(st.st_mode);
  return true;
}

// The disk spelling of `name` inside `dir` ignoring letter case; the smallest match when
// several differ only in case. Empty when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.c_str());
  if (!d) return {};
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string_view candidate(e->d_name);
    if (candidate == "." || candidate == "..") continue;
    // readdir returns entries in no fixed order; taking the smallest keeps the choice stable. Of
    // "setup.ini" and "Setup.ini" the second wins, as 'S' sorts before 's'.
    if (text::SameNameIgnoringCase(candidate, name, text::NameBytes::Utf8) &&
        (best.empty() || candidate < best)) {
      // Copied because the view points into the directory entry, which the next readdir may
      // overwrite.
      best = std::string(candidate);
    }
  }
  closedir(d);
  return best;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits GBK text on `\` and `/`, never inside a double-byte character (whose trail byte may
// be 0x5C), and converts each piece to UTF-8. False when a piece is not valid GBK.
bool SplitGbk(std::string_view gbk, std::vector<std::string>& parts) {
  std::string piece;
  // Empty pieces are pushed as well, from a leading, doubled or trailing separator; ResolvePath
  // skips them.
  auto flush = [&]() -> bool {
    bool ascii = true;
    for (char c : piece) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    std::string utf8;
    if (ascii) {
      utf8 = piece;
    } else if (!text::GbkToUtf8Strict(piece, utf8)) {
      return false;
    }
    parts.push_back(std::move(utf8));
    piece.clear();
    return true;
  };
  for (size_t i = 0; i < gbk.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gbk[i]);
    // Both bytes are taken together, so in 81 5C the second never reaches the separator test. A
    // lead byte at the very end has no partner and is left for the strict conversion to judge.
    if (text::IsGbkLeadByte(c) && i + 1 < gbk.size()) {
      piece += gbk[i];
      piece += gbk[++i];
    } else if (IsSeparator(gbk[i])) {
      if (!flush()) return false;
    } else {
      piece += gbk[i];
    }
  }
  return flush();
}

std::vector<std::string> SplitLinux(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

std::optional<ResolvedPath> Refuse(std::string_view name, const char* why, DWORD error) {
  DRAVO_WARN("files", "refused the name \"%s\": %s", text::GbkToUtf8(name).c_str(), why);
  // Set after the log call, so that nothing done while logging can replace the error the caller
  // will read.
  SetLastError(error);
  return std::nullopt;
}

}  // namespace

void SetBaseDirectory(const std::string& linuxDir) {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  std::string path = AbsoluteLinuxPath(linuxDir);
  char real[PATH_MAX];
  // Resolves symbolic links. When realpath fails, for instance because the directory does not
  // exist, the lexically cleaned path is kept.
  if (realpath(path.c_str(), real)) path = real;
  s.base = path;
  s.current = path;
}

std::string BaseDirectory() {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  return s.base;
}

std::string CurrentDirectory() {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  return s.current;
}

void SetCurrentDirectoryPath(const std::string& linuxDir) {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  // Stores the path without checking that it is a directory and without changing the process's own
  // working directory.
  s.current = AbsoluteLinuxPath(linuxDir);
}

void SetModulePath(const std::string& linuxPath) {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  s.module = linuxPath.empty() ? std::string() : AbsoluteLinuxPath(linuxPath);
}

std::string ModulePath() {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  if (!s.module.empty()) return s.module;
  char exe[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length. Only the
  // executable's file name is used, placed in the base directory whatever folder it really runs
  // from.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string name = "host";
  if (n > 0) {
    std::string full(exe, static_cast<size_t>(n));
    name = full.substr(full.rfind('/') + 1);
  }
  return Join(s.base, name);
}

void SetTempDirectory(const std::string& linuxDir) {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  s.temp = AbsoluteLinuxPath(linuxDir);
}

std::string TempDirectory() {
  Places& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureInitialised(s);
  return s.temp;
}

std::string ToWindowsName(const std::string& linuxPath) {
  std::string gbk = text::Utf8ToGbk(linuxPath);
  std::string out = "C:";
  // Replacing single bytes is enough here: '/' is 0x2F, below the range of GBK trail bytes, so it
  // cannot be half of a character.
  for (char c : gbk) out += (c == '/') ? '\\' : c;
  if (out == "C:") out += '\\';
  return out;
}

std::optional<ResolvedPath> ResolvePath(std::string_view name, const ResolveOptions& options) {
  if (name.empty()) return Refuse(name, "empty name", ERROR_PATH_NOT_FOUND);
  std::string_view rest = name;
  bool rooted = false;
  if (rest.size() >= 2 && ((rest[0] | 0x20) >= 'a' && (rest[0] | 0x20) <= 'z') && rest[1] == ':') {
    rest.remove_prefix(2);  // every drive letter names the one Linux root
    // "C:a.txt" has no separator after the drive, so it is taken against the anchor just like
    // "a.txt". "C:" alone gives the anchor itself.
    rooted = !rest.empty() && IsSeparator(rest[0]);
  } else if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
    return Refuse(name, "network and device names are not supported", ERROR_INVALID_NAME);
  } else {
    rooted = IsSeparator(rest[0]);
  }

  std::vector<std::string> given;
  if (!SplitGbk(rest, given)) return Refuse(name, "not valid GBK text", ERROR_INVALID_NAME);

  std::string base = BaseDirectory();
  std::vector<std::string> logical;
  if (!rooted) {
    logical = SplitLinux(options.anchor == Anchor::kBaseDirectory ? base : CurrentDirectory());
  }
  for (auto& part : given) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // This may climb above the anchor; only insideBase limits where the result lands.
      if (!logical.empty()) logical.pop_back();
      continue;
    }
    logical.push_back(std::move(part));
  }

  ResolvedPath result;
  std::string path = "/";
  bool missing = false;
  std::string exact;
  for (const auto& part : logical) exact += "/" + part;
  size_t start = 0;
  // Trying the exact spelling first saves the directory scans. It also lets "case\setup.ini" find
  // that very file when "Setup.ini" lies beside it and would win the scan.
  if (!exact.empty() && Exists(exact)) {  // the usual case: spelled as on disk
    path = exact;
    start = logical.size();
  }
  for (size_t i = start; i < logical.size(); ++i) {
    const std::string& part = logical[i];
    bool last = i + 1 == logical.size();
    std::string candidate = Join(path, part);
    // After the first missing component nothing more is looked up, and the rest is appended as
    // given.
    if (!missing && !Exists(candidate)) {
      std::string spelled = FindIgnoringCase(path, part);
      if (!spelled.empty()) {
        // Reached only when no spelling matches, so an existing "skin" is reused for "Skin"
        // instead of a second folder being made. If mkdir fails, the component counts as missing.
        candidate = Join(path, spelled);
      } else if (options.createParents && !last && mkdir(candidate.c_str(), 0777) == 0) {
        // made with the spelling given
      } else {
        missing = true;
      }
    }
    path = candidate;
  }
  result.linuxPath = path;
  result.exists = !missing;
  if (!result.exists) {
    // The parent exists when the first missing component is the last one.
    std::string parent = path.substr(0, path.rfind('/'));
    // For "/x" the parent text is empty, which stands for the root.
    result.parentExists = Exists(parent.empty() ? "/" : parent);
  } else {
    result.parentExists = true;
  }

  if (options.insideBase) {
    // The character after the base must be '/': with base "/home/u/dravo", "/home/u/dravo/a" is
    // inside and "/home/u/dravo2" is not. The path already has its disk spelling here, so a name
    // giving the base in other letter case can still match.
    bool inside = path == base || base == "/" ||
                  (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
                   path[base.size()] == '/');
    if (!inside) return Refuse(name, "outside the base directory", ERROR_ACCESS_DENIED);
  }
  return result;
}

std::optional<ResolvedPath> ResolvePathWide(std::u16string_view name,
                                            const ResolveOptions& options) {
  std::string utf8 = text::Utf16ToUtf8(name);
  std::string gbk;
  if (!text::Utf8ToGbkStrict(utf8, gbk)) {
    // The strict conversion failed, so the log text comes from the non-strict one.
    return Refuse(text::Utf8ToGbk(utf8), "not representable in GBK", ERROR_INVALID_NAME);
  }
  return ResolvePath(gbk, options);
}

}  // namespace platform::files
