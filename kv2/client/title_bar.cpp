/*
 * Reads rectangles from text and tests points against them. Edges are half-open, so rectangles
 * that share an edge never both contain a point.
 */
#include "kv2/client/title_bar.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// One decimal integer at `p`, within int range; advances `p` past it.
bool ReadInt(const char*& p, LONG& value) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(p, &end, 10);
  // Where long is 64 bits, strtol accepts values beyond int without ERANGE, hence both checks.
  if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<LONG>(v);
  p = end;
  return true;
}

}  // namespace

bool ParseIntRect(const char* text, RECT& rect) {
  rect = RECT{};
  if (text == nullptr) return false;
  const char* p = text;
  LONG v[4];
  for (int i = 0; i < 4; ++i) {
    if (!ReadInt(p, v[i])) return false;
    if (i < 3) {
      if (*p == '\0') return false;
      ++p;  // the separator
    }
  }
  rect = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

bool PointInRect(const RECT& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

bool HitsTitleBar(const RECT& main, const RECT& second, const RECT& exclude, bool maximised, int x,
                  int y) {
  if (PointInRect(main, x, y) && !PointInRect(exclude, x, y) && !maximised) return true;
  // Reached when maximised or inside `exclude` too: neither of them limits `second`.
  return PointInRect(second, x, y);
}
