// LoadImageA: a picture by resource name, or from a file with LR_LOADFROMFILE (the file name
// is a Windows name taken against the current directory). Icons and cursors come from .ico /
// .cur files (the largest picture; the size asked for is not used) and are released with
// DestroyIcon / DestroyCursor; bitmaps from any picture file the codecs read (DeleteObject).
// A missing file gives null with ERROR_FILE_NOT_FOUND, an unreadable one null with
// ERROR_BAD_FORMAT and a warn line.
#pragma once

#include "platform/gfx/gdi.h"
#include "platform/win/user_types.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
