// The registry store: keys with DWORD, string and other values, kept in memory and in one
// text file under the base directory (our own format, GBK bytes, LF line ends):
//
//   DRAVO REGISTRY 1
//   [HKEY_CLASSES_ROOT\.mxq]
//   @=sz:"mxq_MorrowGame"
//   [HKEY_CURRENT_USER\Software\Tolvic\Dravo]
//   "EnableSound"=dword:00000001
//   "Blob"=hex(3):01,02,ff
//
// One "[path]" line per key (the full path from its root, the spelling it was created with),
// then its values: `@` names the default value, other names are quoted. A string value (type 1
// with exactly one terminating zero) is written sz:"..."; a 4-byte DWORD dword:XXXXXXXX; any
// other value hex(type):bytes. Inside quotes, `\\`, `\"` and `\xHH` (for bytes below 0x20)
// are escaped. A file that does not parse is logged, kept aside as "<file>.bad", and the
// store starts empty. Every change rewrites the file in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The store file (Linux path); by default "registry.txt" in the base directory, chosen when
// the store is first used. Setting it, like ReloadStore, makes the next call read the file.
void SetStorePath(const std::string& linuxPath);
void ReloadStore();
// A store that lives in memory only (tests that must not leave state behind): it starts
// empty, is never written, and empties again on ReloadStore. SetStorePath leaves this mode.
void UseMemoryStore();

struct StoredValue {
  std::string name;  // "" for the default value
  uint32_t type = 0;
  std::string data;
};

struct StoredKey {
  std::string path;  // "HKEY_CURRENT_USER\Software\Dravo"
  std::vector<StoredValue> values;
};

// The file format on its own (also what the fuzz target and the tests drive).
std::string FormatStore(const std::vector<StoredKey>& keys);
std::optional<std::vector<StoredKey>> ParseStore(std::string_view bytes, std::string* error);

// Operations on full key paths; names compare ignoring ASCII letter case.
bool KeyExists(const std::string& path);
// Creates the key and any missing parents; true when it was created.
bool CreateKey(const std::string& path);
std::optional<StoredValue> GetValue(const std::string& path, std::string_view name);
// False when the key does not exist. A failed file write is logged; the change stays in memory.
bool SetValue(const std::string& path, const StoredValue& value);
bool DeleteValue(const std::string& path, std::string_view name);

}  // namespace platform::registry
