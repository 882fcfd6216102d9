// The Tolvic library's settings calls: whole numbers under
// HKEY_CURRENT_USER\Software\Tolvic\<key>[\<subKey>], over the registry store of the platform.
// The client keeps its settings under the key "Dravo" with no subkey.
#pragma once

#include "platform/win/win_types.h"

// TRUE with *value set when the setting exists as a 32-bit number; FALSE when it is absent
// (or not a number, or an argument is null), with *value left as it was, so a caller tells
// an absent setting from a stored 0.
BOOL RegReadKeyInt(const char* key, const char* subKey, const char* name, int* value);
// Creates the key when needed. FALSE when the store refuses or an argument is null.
BOOL RegWriteKeyInt(const char* key, const char* subKey, const char* name, int value);
