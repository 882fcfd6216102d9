// Walks over the controls of a dialog (the direct children of a window, in z-order):
// a group runs from a control with WS_GROUP up to the next one with WS_GROUP; hidden and
// disabled controls are skipped; both walks wrap around.
#pragma once

#include "platform/win/user_types.h"

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
