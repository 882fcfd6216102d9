// Test helper: small pictures written as rows of characters, one character per pixel.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace platform::gfx::testing {

using Palette = std::map<char, Argb>;

inline Surface FromArt(const std::vector<std::string>& rows, const Palette& palette) {
  Surface s(static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.Set(x, y, palette.at(rows[y][x]));
  }
  return s;
}

// The picture as art; a colour missing from the palette shows as '?'.
inline std::string ToArt(const Surface& s, const Palette& palette) {
  std::ostringstream out;
  for (int y = 0; y < s.Height(); ++y) {
    out << '\n';
    for (int x = 0; x < s.Width(); ++x) {
      char c = '?';
      for (const auto& [key, value] : palette) {
        if (value == s.At(x, y)) c = key;
      }
      out << c;
    }
  }
  return out.str();
}

}  // namespace platform::gfx::testing
