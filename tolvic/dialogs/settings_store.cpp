/*
 * Wraps the host library's registry calls so that a failed read yields the caller's default. A
 * failed write goes unreported, and ReadSwitch also folds the default to 0 or 1.
 */
#include "tolvic/dialogs/settings_store.h"

#include "hosts/tolvic/library/registry_int.h"

namespace tolvic::settings {

namespace {
constexpr const char* kKey = "Dravo";
}

int Read(const char* name, int absent) {
  int value = absent;
  if (!RegReadKeyInt(kKey, nullptr, name, &value)) return absent;
  return value;
}

int ReadSwitch(const char* name, int absent) { return Read(name, absent) != 0 ? 1 : 0; }

void Write(const char* name, int value) { RegWriteKeyInt(kKey, nullptr, name, value); }

}  // namespace tolvic::settings
