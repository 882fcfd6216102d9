/*
 * Keeps the registry as one map of keys and mirrors it in a text file. Each operation on keys
 * takes the store's mutex, loads the file if that is still due, and works on the map; a change
 * then rewrites the whole file before the call returns. Loading goes through ParseStore and
 * AddKey, saving through FormatStore, so parser and writer must change together. The helpers that
 * take a Store lock nothing themselves: the mutex is not recursive and their callers already hold
 * it.
 */
#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

namespace platform::registry {
namespace {

// Compared exactly with the first line of a file, so a changed text here makes existing stores
// count as corrupt.
constexpr std::string_view kHeader = "DRAVO REGISTRY 1";
// The two value types with a text form of their own; their numbers must stay equal to REG_SZ and
// REG_DWORD.
constexpr uint32_t kString = 1;
constexpr uint32_t kDword = 4;
const char* const kRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                              "HKEY_USERS"};

std::string Fold(std::string_view s) { return text::FoldNameCase(s); }

// Works byte by byte. Bytes from 0x80 up pass unchanged, and a double-byte character whose trail
// byte is 0x5C gets that byte doubled, which Unquote undoes in the same bytewise way. A line feed
// becomes \x0a, so a value cannot break out of its line.
std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '"') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at s[pos] (pos at the opening quote); pos ends after the closing quote.
bool Unquote(std::string_view s, size_t& pos, std::string& out) {
  // Leaving pos behind the closing quote lets the caller check what follows: '=' after a name, the
  // end of the line after a value.
  if (pos >= s.size() || s[pos] != '"') return false;
  out.clear();
  for (++pos; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= s.size()) return false;
    char e = s[pos];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' && pos + 2 < s.size() && HexDigit(s[pos + 1]) >= 0 &&
               HexDigit(s[pos + 2]) >= 0) {
      // \x1f gives 1 * 16 + 15 = 31. pos ends on the second digit, and the loop's own step moves
      // past it.
      out += static_cast<char>(HexDigit(s[pos + 1]) * 16 + HexDigit(s[pos + 2]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

// The sz form drops the terminator and ParseValueLine adds it back. A string without one, or with
// a zero in the middle, would come back changed, so it has to take the hex form.
bool IsPlainString(const StoredValue& v) {
  return v.type == kString && !v.data.empty() && v.data.back() == '\0' &&
         v.data.find('\0') == v.data.size() - 1;
}

// Needs a non-null error. On failure v may be partly filled, so the caller must discard it.
bool ParseValueLine(std::string_view line, StoredValue& v, std::string* error) {
  size_t pos = 0;
  if (!line.empty() && line[0] == '@') {
    v.name.clear();
    pos = 1;
  } else if (!Unquote(line, pos, v.name)) {
    *error = "bad value name";
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') {
    *error = "missing '='";
    return false;
  }
  std::string_view rest = line.substr(pos + 1);
  if (rest.substr(0, 3) == "sz:") {
    size_t p = 3;
    std::string textValue;
    // Text after the closing quote is an error too, not ignored.
    if (!Unquote(rest, p, textValue) || p != rest.size()) {
      *error = "bad string value";
      return false;
    }
    v.type = kString;
    v.data = textValue + '\0';
    return true;
  }
  if (rest.substr(0, 6) == "dword:") {
    std::string_view digits = rest.substr(6);
    uint32_t n = 0;
    // Exactly eight digits fill 32 bits, so the sum below cannot overflow.
    if (digits.size() != 8) {
      *error = "bad dword";
      return false;
    }
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) {
        *error = "bad dword";
        return false;
      }
      n = n * 16 + static_cast<uint32_t>(d);
    }
    v.type = kDword;
    v.data.assign(4, '\0');
    // Lowest byte first whatever the host's order: 0xA0B0C0D0 is stored as D0 C0 B0 A0.
    for (int i = 0; i < 4; ++i) v.data[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return true;
  }
  if (rest.substr(0, 4) == "hex(") {
    size_t close = rest.find("):");
    // The digits start at 4, so close == 4 means there are none, and 14 allows ten of them: enough
    // for 4294967295, too few to overflow the 64-bit sum.
    if (close == std::string_view::npos || close == 4 || close > 14) {
      *error = "bad hex type";
      return false;
    }
    uint64_t type = 0;
    for (char c : rest.substr(4, close - 4)) {
      if (c < '0' || c > '9') {
        *error = "bad hex type";
        return false;
      }
      type = type * 10 + static_cast<uint64_t>(c - '0');
    }
    if (type > 0xFFFFFFFFu) {
      *error = "bad hex type";
      return false;
    }
    // Nothing after the colon is valid and gives a value of zero bytes.
    std::string_view bytes = rest.substr(close + 2);
    v.type = static_cast<uint32_t>(type);
    v.data.clear();
    for (size_t i = 0; i < bytes.size();) {
      if (i + 2 > bytes.size() || HexDigit(bytes[i]) < 0 || HexDigit(bytes[i + 1]) < 0) {
        *error = "bad hex bytes";
        return false;
      }
      v.data += static_cast<char>(HexDigit(bytes[i]) * 16 + HexDigit(bytes[i + 1]));
      i += 2;
      if (i < bytes.size()) {
        // A comma must have another byte after it, so "01," fails while "01,02" passes.
        if (bytes[i] != ',' || i + 1 == bytes.size()) {
          *error = "bad hex bytes";
          return false;
        }
        ++i;
      }
    }
    return true;
  }
  *error = "unknown value kind";
  return false;
}

bool KnownRoot(std::string_view path) {
  std::string_view root = path.substr(0, path.find('\\'));
  for (const char* r : kRoots) {
    if (Fold(root) == Fold(r)) return true;
  }
  return false;
}

// All fields are guarded by the mutex. While loaded is false, keys may still hold old content that
// the next EnsureLoaded throws away.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool memoryOnly = false;
  std::string file;                       // empty: the default under the base directory
  std::map<std::string, StoredKey> keys;  // by folded path
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string FilePath(const Store& s) {
  return s.file.empty() ? files::BaseDirectory() + "/registry.txt" : s.file;
}

// Cuts at the last backslash that is a character of its own; a plain search from the end could hit
// the trail byte of a double-byte character. "HKEY_USERS\A\B" gives "HKEY_USERS\A", and a root
// gives "".
std::string ParentOf(const std::string& path) {
  size_t cut = path.size();
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (text::IsGbkLeadByte(c) && i + 1 < path.size()) {
      ++i;
    } else if (c == '\\') {
      cut = i;
    }
  }
  return cut == path.size() ? std::string() : path.substr(0, cut);
}

// Adds the key and its missing parents; true when the key itself was new.
bool AddKey(Store& s, const std::string& path) {
  // An existing key keeps the spelling it was first added with. This check also ends the
  // recursion, at the nearest parent already present or at a root.
  if (s.keys.count(Fold(path))) return false;
  std::string parent = ParentOf(path);
  if (!parent.empty()) AddKey(s, parent);
  s.keys[Fold(path)].path = path;
  return true;
}

void EnsureLoaded(Store& s) {
  if (s.loaded) return;
  // Set before the file is read, so a missing or corrupt file is dealt with once and not again on
  // each call. The roots go in first and therefore exist whatever happens below.
  s.loaded = true;
  s.keys.clear();
  for (const char* r : kRoots) s.keys[Fold(r)].path = r;
  if (s.memoryOnly) return;
  std::string path = FilePath(s);
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // An empty file counts as a new store; ParseStore would report it as an error and it would be
  // moved aside.
  if (bytes.empty()) return;
  std::string error;
  auto parsed = ParseStore(bytes, &error);
  if (!parsed) {
    std::string aside = path + ".bad";
    // Moving the file away keeps the next Save from overwriting it.
    std::rename(path.c_str(), aside.c_str());
    DRAVO_WARN("registry", "the store \"%s\" is corrupt (%s); kept aside as \"%s\", starting empty",
               path.c_str(), error.c_str(), aside.c_str());
    return;
  }
  for (auto& key : *parsed) {
    // Adds parents the file does not list. When a path appears twice, the values of its last
    // section replace the earlier ones.
    AddKey(s, key.path);
    s.keys[Fold(key.path)].values = std::move(key.values);
  }
}

void Save(Store& s) {
  if (s.memoryOnly) return;
  std::vector<StoredKey> keys;
  // The map is ordered by folded path, so a parent is written before its children.
  for (const auto& [folded, key] : s.keys) keys.push_back(key);
  std::string bytes = FormatStore(keys);
  std::string path = FilePath(s);
  // The new content goes to a second file that then replaces the store by rename, so a failed
  // write leaves the old store intact.
  std::string temp = path + ".~write";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    // write may take only part of the bytes; the loop continues from where it stopped.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // close can still report a write error, and then the old file must stay.
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    DRAVO_ERROR("registry", "could not write the store \"%s\"", path.c_str());
  }
}

// The pointer leads into the key's vector and is good only until a value is added or erased.
StoredValue* FindValue(StoredKey& key, std::string_view name) {
  std::string folded = Fold(name);
  for (auto& v : key.values) {
    if (Fold(v.name) == folded) return &v;
  }
  return nullptr;
}

}  // namespace

std::string FormatStore(const std::vector<StoredKey>& keys) {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& key : keys) {
    out += "[" + key.path + "]\n";
    for (const auto& v : key.values) {
      out += v.name.empty() ? "@" : Quote(v.name);
      out += '=';
      if (IsPlainString(v)) {
        out += "sz:" + Quote(std::string_view(v.data).substr(0, v.data.size() - 1));
      } else if (v.type == kDword && v.data.size() == 4) {
        uint32_t n = 0;
        // Highest byte first, the reverse of the loop in ParseValueLine: D0 C0 B0 A0 becomes
        // a0b0c0d0.
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(v.data[i]);
        char hex[16];
        std::snprintf(hex, sizeof hex, "dword:%08x", n);
        out += hex;
      } else {
        out += "hex(" + std::to_string(v.type) + "):";
        for (size_t i = 0; i < v.data.size(); ++i) {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(v.data[i]));
          if (i) out += ',';
          out += hex;
        }
      }
      out += '\n';
    }
  }
  return out;
}

std::optional<std::vector<StoredKey>> ParseStore(std::string_view bytes, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::vector<StoredKey> keys;
  size_t pos = 0;
  size_t lineNo = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Line ends of CR LF are accepted as well, though FormatStore writes LF alone.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    if (lineNo == 1) {
      if (line != kHeader) return fail("not a registry store");
      continue;
    }
    if (line.empty()) continue;
    if (line.front() == '[') {
      // The length check refuses "[]", a key line without a path.
      if (line.back() != ']' || line.size() < 3) return fail("bad key line");
      std::string path(line.substr(1, line.size() - 2));
      if (!KnownRoot(path) || path.find("\\\\") != std::string::npos || path.back() == '\\') {
        return fail("bad key path");
      }
      for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20) return fail("bad key path");
      }
      keys.push_back(StoredKey{path, {}});
      continue;
    }
    if (keys.empty()) return fail("value outside a key");
    StoredValue v;
    if (!ParseValueLine(line, v, error)) return fail(*error);
    keys.back().values.push_back(std::move(v));
  }
  if (lineNo == 0) {
    *error = "empty";
    return std::nullopt;
  }
  return keys;
}

void SetStorePath(const std::string& linuxPath) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  // An empty path selects the default file. Nothing is read here; clearing loaded leaves that to
  // the next operation.
  s.file = linuxPath;
  s.memoryOnly = false;
  s.loaded = false;
}

void UseMemoryStore() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.memoryOnly = true;
  s.loaded = false;
}

void ReloadStore() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.loaded = false;
}

bool KeyExists(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  return s.keys.count(Fold(path)) != 0;
}

// False covers both an unknown root and a key that already exists; in neither case is the file
// written.
bool CreateKey(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  if (!KnownRoot(path)) return false;
  bool created = AddKey(s, path);
  if (created) Save(s);
  return created;
}

std::optional<StoredValue> GetValue(const std::string& path, std::string_view name) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.keys.find(Fold(path));
  if (it == s.keys.end()) return std::nullopt;
  StoredValue* v = FindValue(it->second, name);
  if (!v) return std::nullopt;
  // A copy, so the caller can use it after the lock is released.
  return *v;
}

bool SetValue(const std::string& path, const StoredValue& value) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.keys.find(Fold(path));
  if (it == s.keys.end()) return false;
  if (StoredValue* v = FindValue(it->second, value.name)) {
    // Only type and data change: the value keeps its place and the spelling of its first name.
    v->type = value.type;
    v->data = value.data;
  } else {
    it->second.values.push_back(value);
  }
  Save(s);
  return true;
}

bool DeleteValue(const std::string& path, std::string_view name) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.keys.find(Fold(path));
  if (it == s.keys.end()) return false;
  auto& values = it->second.values;
  std::string folded = Fold(name);
  for (auto v = values.begin(); v != values.end(); ++v) {
    if (Fold(v->name) == folded) {
      // erase invalidates the iterators, so the loop must end here. A name that is not found
      // leaves the file untouched.
      values.erase(v);
      Save(s);
      return true;
    }
  }
  return false;
}

}  // namespace platform::registry
