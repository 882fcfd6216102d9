#include "kv2/client/board_draw_values.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "kv2/client/board_types.h"

namespace kv2 {

uint32_t BlinkColour(float sceneTime) {
  double step = std::floor(static_cast<double>(sceneTime * 1.3333334f));
  if (!std::isfinite(step)) return kDimWhite;
  return std::fmod(step, 2.0) == 0 ? kDimWhite : kOpaqueWhite;
}

uint32_t WarningColour(uint32_t blink) { return (blink & 0xFF000000u) | 0x00FF0000u; }

std::array<int, 4> ClockDigits(float seconds) {
  if (!(seconds > 0)) return {0, 0, 0, 0};
  // Only the seconds within the hour are shown, so a clock beyond any real game's length can
  // be reduced before it is made an integer.
  double whole = std::floor(static_cast<double>(seconds));
  int64_t s = std::isfinite(whole) ? static_cast<int64_t>(std::fmod(whole, 3600.0)) : 0;
  int minutes = static_cast<int>(s / 60 % 60);
  int secs = static_cast<int>(s % 60);
  return {minutes / 10, minutes % 10, secs / 10, secs % 10};
}

float ClockDigitX(float x, int i, float digitWidth, float splitterWidth) {
  return x + digitWidth * static_cast<float>(i) + (i >= 2 ? splitterWidth : 0.0f);
}

float PieceAngle(float lean, int ownSide, int pieceSide) {
  constexpr float kPi = std::numbers::pi_v<float>;
  if (ownSide == SIDE_RED) return pieceSide == SIDE_RED ? 0.0f : kPi;
  if (ownSide == SIDE_BLACK) return 2 * kPi - lean + (pieceSide == SIDE_RED ? kPi : 0.0f);
  return lean;
}

}  // namespace kv2
