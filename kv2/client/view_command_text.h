// The text of the hall's view commands (window messages 11034 and 11035): decimal numbers,
// each followed by "$", taken from the left; a number without its "$" is not taken, missing
// ones are 0. Only the first 256 bytes are read; numbers are clamped to the int range.
#pragma once

#include <array>

constexpr int kViewCommandTextMax = 256;

// Null text: false (nothing to take); otherwise true with up to `count` (at most 4) numbers.
bool ParseViewCommandText(const char* text, int count, std::array<int, 4>& numbers);
