// The one window stack of the client, bottom first. The stack owns its windows: a window is
// deleted when it leaves the stack. After every push and every close each window's stack
// index equals its position.
#pragma once

#include <cstdint>
#include <vector>

#include "kv2/client/skin_window.h"

// Holds no memory while empty, so a plug-in unloaded after its windows are gone leaves
// nothing behind; the object itself is never destroyed (no order problem at exit).
std::vector<CSkinWindow*>& GetDialogStack();
// Puts the window on top; a window already on the stack is refused (false).
bool PushDialog(CSkinWindow* window);
// Removes, releases and deletes the window at `index` when there is one; renumbers always.
void CloseDialog(int index);
// -1 when the stack is empty.
int GetTopDialogIndex();
CSkinWindow* GetTopDialog();
// The first window from the bottom with that name, or null.
CSkinWindow* FindDialogByName(const char* name);
// Closes the top window until none is left (the board scene goes last).
void CloseAllDialogs();
// Whether that very window (by address and serial) is still on the stack.
bool IsDialogStacked(const CSkinWindow* window, uint64_t serial);
void RenumberDialogs();
