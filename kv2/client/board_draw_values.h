// The values the board scene draws with that follow from time and side alone: the blink and
// warning colours, the four digits of a clock, and a piece's rotation on the 3D table.
#pragma once

#include <array>
#include <cstdint>

namespace kv2 {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kDimWhite = 0x50FFFFFF;
constexpr uint32_t kTextBlack = 0xFF000000;

// Changes every 0.75 s of scene time: dim on even steps, opaque on odd ones.
uint32_t BlinkColour(float sceneTime);
// The blink colour in red: its alpha, red 0xFF, green and blue 0.
uint32_t WarningColour(uint32_t blink);

// MM:SS of a clock, the minutes wrapping at 60 (hours are not shown); 0 or less (and a value
// that is not a number) shows 00:00.
std::array<int, 4> ClockDigits(float seconds);
// The left edge of digit i: x, x + W, x + 2W + S, x + 3W + S.
float ClockDigitX(float x, int i, float digitWidth, float splitterWidth);

// The rotation of a piece on the 3D table, from its file's lean: seen from red, red pieces
// stand at 0 and black ones at π; seen from black, the lean is mirrored (2π − lean) and red
// pieces are turned by π. Any other own side leaves the angle.
float PieceAngle(float lean, int ownSide, int pieceSide);

}  // namespace kv2
