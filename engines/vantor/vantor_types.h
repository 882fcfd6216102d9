// Numbers of the Vantor engine as its callers pass them: colour modes of sprites, sprite
// flags, the colour key, and the process-wide log where the engine names what it refused.
#pragma once

#include <cstdint>
#include <string>

#include "platform/diag/diag.h"
#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

// Colour modes (how a sprite keeps its pixels).
constexpr int VCOLOR_ARGB = 2;    // 32-bit with alpha
constexpr int VCOLOR_RGB = 4;     // 32-bit opaque: alpha is forced to 255
constexpr int VCOLOR_ALPHA8 = 9;  // an alpha mask only (the colour bytes are 0)

// Sprite flags (Load, LoadTga, CreateSprite).
constexpr DWORD VSPR_COLORKEY = 0x01;  // the key colour counts as transparent in *_ck draws
constexpr DWORD VSPR_SYSMEM = 0x10;    // pixels kept in memory for reading (every sprite is)
constexpr DWORD VSPR_ALPHA = 0x40;     // LoadTga keeps the file's alpha (else opaque)

// The colour key: magenta (alpha ignored).
constexpr platform::gfx::Argb kVantorKey = 0x00FF00FF;

namespace vantor {

// A line on the "vantor" diagnostics channel when the engine refuses something (a missing
// picture, a bad panel description); the text names what was refused.
inline void Log(const std::string& line) {
  platform::diag::LogText("vantor", platform::diag::Level::Warn, line);
}

}  // namespace vantor
