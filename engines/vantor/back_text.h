// "back.txt": the description of a back panel, GBK text of key=value lines:
//
//   # a comment (also ';'); blank lines are skipped; keys ignore letter case
//   image=Dravo\Data\BACK\back.zpc   picture laid over the colour (optional)
//   mode=tile                        tile | stretch | centre (default tile)
//   colour=0x1E1A14                  the panel colour 0xRRGGBB (default 0x202020)
//
// Every key at most once; anything else (an unknown key, a line without '=', a bad value, a
// NUL byte, more than kMaxBackTextBytes) makes the description bad.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/gfx/surface.h"

namespace vantor {

enum class BackMode { Tile, Stretch, Centre };

struct BackDescription {
  std::string image;  // GBK Windows-style name; empty: colour only
  BackMode mode = BackMode::Tile;
  platform::gfx::Argb colour = 0xFF202020u;
  bool operator==(const BackDescription&) const = default;
};

constexpr size_t kMaxBackTextBytes = 4096;
constexpr size_t kMaxBackImageName = 260;

// False with the reason (naming the line) when the text is bad; `out` is then untouched.
bool ParseBackText(std::string_view text, BackDescription& out, std::string& why);

}  // namespace vantor
