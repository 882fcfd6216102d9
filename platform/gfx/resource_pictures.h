// Pictures of resource modules (platform/files/resource_module.h): LoadBitmapA, LoadIconA and
// LoadCursorA read <module>/bitmap/<id>.bmp, <module>/icon/<id>.ico and <module>/cursor/<id>.cur.
// A resource is named by its number (MAKEINTRESOURCEA) or by a plain name of letters, digits,
// '_' and '-'. A missing or unreadable resource gives null with ERROR_RESOURCE_TYPE_NOT_FOUND
// (absent) or ERROR_BAD_FORMAT (unreadable, with a log line).
// With a null module, LoadIconA and LoadCursorA give the system's stock icons and cursors
// (IDI_*, IDC_*): valid handles without a picture, never destroyed.
// DestroyIcon / DestroyCursor of a handle that is not live (destroyed already, never made)
// fails with ERROR_INVALID_HANDLE and a warn line on "gfx".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/gdi.h"
#include "platform/gfx/ico_codec.h"
#include "platform/win/user_types.h"

inline bool IS_INTRESOURCE(LPCSTR name) {
  return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}
inline LPCSTR MAKEINTRESOURCEA(unsigned id) {
  return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<uint16_t>(id)));
}
#define MAKEINTRESOURCE(id) MAKEINTRESOURCEA(id)

#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_ERROR MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_WARNING MAKEINTRESOURCEA(32515)
#define IDI_INFORMATION MAKEINTRESOURCEA(32516)

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
HICON LoadIconA(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

namespace platform::gfx {

// A handle for a decoded icon or cursor picture (DestroyIcon releases it).
HICON AddIconPicture(std::shared_ptr<const IconPicture> picture);
// The picture of a loaded icon or cursor; null for stock ones and unknown handles.
const IconPicture* IconPictureOf(HICON icon);
// True for the handles of stock icons and cursors.
bool IsStockIcon(HICON icon);

}  // namespace platform::gfx
