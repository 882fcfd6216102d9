// Records and handle shapes of the class layer that the window service does not declare:
// creation records, owner-draw records, the drawing handles (shared with the drawing service
// in the same form) and the messages only the class layer uses.
#pragma once

#include "platform/ui/control_consts.h"
#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPEN__;
using HPEN = HPEN__*;
using HGDIOBJ = void*;

using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_NEXTDLGCTL = 0x0028;

// Owner draw.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;
constexpr UINT ODS_FOCUS = 0x10;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

using LPCRECT = const RECT*;
using INT_PTR = intptr_t;
