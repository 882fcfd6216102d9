/*
 * Stores and fetches one 32-bit number per call under the current user's key. Each call builds the
 * path, opens the key, does one operation and closes the handle before it judges the result, so no
 * handle is left open on failure.
 */
#include "hosts/tolvic/library/registry_int.h"

#include <string>

#include "platform/registry/registry_api.h"

namespace {

std::string KeyPath(const char* key, const char* subKey) {
  std::string path = std::string("Software\\Tolvic\\") + key;
  // A null and an empty subkey both mean the key itself, with no trailing backslash.
  if (subKey && subKey[0]) path += std::string("\\") + subKey;
  return path;
}

}  // namespace

BOOL RegReadKeyInt(const char* key, const char* subKey, const char* name, int* value) {
  if (!key || !key[0] || !name || !value) return FALSE;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(key, subKey).c_str(), 0, KEY_READ, &handle) !=
      ERROR_SUCCESS) {
    return FALSE;
  }
  DWORD type = 0;
  BYTE data[4] = {};
  // Goes in as the buffer's room and comes back as the stored size; a longer value makes the query
  // fail instead of overrunning the buffer.
  DWORD size = sizeof data;
  const LONG status = RegQueryValueExA(handle, name, nullptr, &type, data, &size);
  RegCloseKey(handle);
  // *value is written only after this check, which is how a failed read leaves it alone.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof data) return FALSE;
  // REG_DWORD is little-endian.
  const uint32_t number = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                          (static_cast<uint32_t>(data[2]) << 16) |
                          (static_cast<uint32_t>(data[3]) << 24);
  *value = static_cast<int>(number);
  return TRUE;
}

BOOL RegWriteKeyInt(const char* key, const char* subKey, const char* name, int value) {
  if (!key || !key[0] || !name) return FALSE;
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(key, subKey).c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    return FALSE;
  }
  // Made unsigned before the shifts, so a negative number keeps its bit pattern: -2 is stored as
  // FE FF FF FF.
  const uint32_t number = static_cast<uint32_t>(value);
  const BYTE data[4] = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8),
                        static_cast<BYTE>(number >> 16), static_cast<BYTE>(number >> 24)};
  const LONG status = RegSetValueExA(handle, name, 0, REG_DWORD, data, sizeof data);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS ? TRUE : FALSE;
}
