// Resource modules: LoadLibraryA and FreeLibrary over folders. On this platform a module that
// a client loads for its pictures ("Res.dll", the host's resource module) is a folder named
// like the module, holding one file per resource:
//
//   <module>/bitmap/<id>.bmp   bitmaps (LoadBitmapA, platform/gfx/resource_pictures.h)
//   <module>/icon/<id>.ico     icons (LoadIconA)
//   <module>/cursor/<id>.cur   cursors (LoadCursorA)
//
// A module is never code: a name that resolves to a file instead of a folder is refused, and
// GetProcAddress finds nothing. A bare or relative name is looked up in the host program's
// folder first, then in the current directory (as Windows searches); absolute names are
// taken as they stand. Loading the same folder again answers the same handle and counts a
// reference; FreeLibrary drops one, and the handle is gone with the last.
#pragma once

#include <optional>
#include <string>

#include "platform/win/win_types.h"

// Null with the last error set: ERROR_MOD_NOT_FOUND (no such folder), ERROR_BAD_EXE_FORMAT
// (a file, not a resource folder), ERROR_INVALID_PARAMETER or ERROR_INVALID_NAME.
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
// Always null (ERROR_PROC_NOT_FOUND): resource modules hold no code.
void* GetProcAddress(HMODULE module, LPCSTR procName);

namespace platform::files {

// The Linux folder of a loaded resource module; nullopt for any other handle.
std::optional<std::string> ResourceModuleFolder(HMODULE module);
// Resolves a file of the module ("bitmap/102.bmp"; components matched ignoring letter case)
// to an existing Linux path; nullopt when the module is unknown or the file is absent.
std::optional<std::string> ResourceModuleFile(HMODULE module, const std::string& relative);

}  // namespace platform::files
