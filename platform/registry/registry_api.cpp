/*
 * Implements the registry calls on top of a key and value store addressed by full path text. Each
 * call turns its handle into a path, adds the subkey if there is one, and passes the path to the
 * store. Roots are fixed numbers that need no closing; other handles point to an OpenKey listed in
 * a shared set, from opening or creating until RegCloseKey. The set's mutex guards the handles
 * only and is released before the store is called.
 */
#include "platform/registry/registry_api.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "platform/registry/registry_store.h"
#include "platform/text/gbk.h"

namespace {

using platform::registry::StoredValue;

struct OpenKey {
  std::string path;
};

struct Handles {
  std::mutex mutex;
  // Owns the open keys. A handle counts as valid only while its pointer is listed here.
  std::set<OpenKey*> open;
};

Handles& TheHandles() {
  static Handles handles;
  return handles;
}

// The full path of a handle (a root or an open key); false for an unknown handle.
bool PathOf(HKEY key, std::string& path) {
  auto value = reinterpret_cast<uintptr_t>(key);
  static const char* const roots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                      "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
  // The four roots are consecutive numbers, so 0x80000001 picks index 1, HKEY_CURRENT_USER.
  if (value >= 0x80000000u && value <= 0x80000003u) {
    path = roots[value - 0x80000000u];
    return true;
  }
  Handles& h = TheHandles();
  std::lock_guard<std::mutex> lock(h.mutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // The pointer is looked up before it is followed, so a closed or made-up handle is refused
  // without touching its memory.
  if (!h.open.count(open)) return false;
  path = open->path;
  return true;
}

// Appends the subkey's components (GBK text, `\`-separated, empty parts skipped) to `path`.
// False for a name that starts with a backslash or holds control bytes.
bool Append(std::string& path, LPCSTR subKey) {
  if (!subKey || !*subKey) return true;
  if (subKey[0] == '\\') return false;
  std::string part;
  auto flush = [&]() {
    // Empty parts add nothing: `A\\B\` with a doubled and a trailing backslash still appends just
    // `\A\B`.
    if (!part.empty()) path += "\\" + part;
    part.clear();
  };
  for (size_t i = 0; subKey[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(subKey[i]);
    if (c < 0x20) return false;
    // The second byte of a GBK character can be 0x5C, the same as a backslash, so both bytes are
    // taken together; otherwise the character would be split into two key names.
    if (platform::text::IsGbkLeadByte(c) && subKey[i + 1]) {
      part += subKey[i];
      part += subKey[++i];
    } else if (c == '\\') {
      flush();
    } else {
      part += subKey[i];
    }
  }
  flush();
  return true;
}

HKEY NewHandle(const std::string& path) {
  // Each call makes a separate handle, even for the same path, and each needs its own RegCloseKey.
  auto* open = new OpenKey{path};
  Handles& h = TheHandles();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.open.insert(open);
  return reinterpret_cast<HKEY>(open);
}

bool IsRoot(HKEY key) {
  auto value = reinterpret_cast<uintptr_t>(key);
  return value >= 0x80000000u && value <= 0x80000003u;
}

LONG Open(HKEY key, LPCSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (!Append(path, subKey)) return ERROR_INVALID_PARAMETER;
  // Opening does not create anything; a missing key is an error and `*result` stays unchanged. A
  // root opened without a subkey comes back as the root itself, not as a new handle.
  if (!platform::registry::KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  *result = (IsRoot(key) && (!subKey || !*subKey)) ? key : NewHandle(path);
  return ERROR_SUCCESS;
}

LONG Create(HKEY key, LPCSTR subKey, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (!Append(path, subKey)) return ERROR_INVALID_PARAMETER;
  // An existing key is no error; the store's answer only decides which disposition is reported.
  bool created = platform::registry::CreateKey(path);
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(path);
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  return Open(key, subKey, result);
}

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return Open(key, subKey, result); }

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPVOID, PHKEY result,
                     LPDWORD disposition) {
  return Create(key, subKey, result, disposition);
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return Create(key, subKey, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  if (IsRoot(key)) return ERROR_SUCCESS;
  Handles& h = TheHandles();
  std::lock_guard<std::mutex> lock(h.mutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // Erasing is also the validity check, under the same lock, so of two closes of one handle only
  // the first reaches the delete.
  if (!h.open.erase(open)) return ERROR_INVALID_HANDLE;
  delete open;
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  // A null name means the key's default value, stored under the empty name. The data is kept as
  // raw bytes of the given size, so zero bytes inside it survive.
  StoredValue v{valueName ? valueName : "", type,
                std::string(reinterpret_cast<const char*>(data), data ? dataSize : 0)};
  return platform::registry::SetValue(path, v) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (!Append(path, subKey)) return ERROR_INVALID_PARAMETER;
  // The subkey is created when it does not exist yet, so the value has a key to go into.
  platform::registry::CreateKey(path);
  // The terminating zero is stored as part of the data, so "abc" takes 4 bytes.
  StoredValue v{"", REG_SZ, std::string(data) + '\0'};
  return platform::registry::SetValue(path, v) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  auto v = platform::registry::GetValue(path, valueName ? valueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  // Without a size pointer the call only tells whether the value exists and, if asked, its type.
  if (!dataSize) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(v->data.size());
  // A buffer that is too small gets no data, only the size it needs: 4 stored bytes with
  // `*dataSize` at 2 give ERROR_MORE_DATA and 4. A null buffer skips this and gets the size with
  // success.
  if (data && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, v->data.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, PLONG dataSize) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (!Append(path, subKey)) return ERROR_INVALID_PARAMETER;
  if (!platform::registry::KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  auto v = platform::registry::GetValue(path, "");
  std::string text;
  // A missing default value, or one of another type, reads as an empty string rather than an
  // error. Going through c_str() cuts the text at its first zero byte.
  if (v && v->type == REG_SZ) text = std::string(v->data.c_str());
  // Counts the terminator, so even an empty string needs 1 byte.
  LONG needed = static_cast<LONG>(text.size() + 1);
  if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  if (data && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, text.c_str(), text.size() + 1);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  // A missing value is reported as ERROR_FILE_NOT_FOUND; a null name means the default value here
  // too.
  return platform::registry::DeleteValue(path, valueName ? valueName : "") ? ERROR_SUCCESS
                                                                           : ERROR_FILE_NOT_FOUND;
}
