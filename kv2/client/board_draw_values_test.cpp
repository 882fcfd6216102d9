// Clock digits, the blink and warning colours and the rotation of 3D pieces.
#include "kv2/client/board_draw_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

struct ClockCase {
  float seconds;
  std::array<int, 4> digits;
};

TEST(ClockDigits, MinutesAndSecondsWrappingAtTheHour) {
  // Fractions are cut, not rounded, so 59.9 shows 00:59. 3661 s is 61 minutes and 1 second, and 61
  // wraps to 1, giving 01:01. NaN and infinity must show zeros too.
  const ClockCase cases[] = {
      {0, {0, 0, 0, 0}},        {-5, {0, 0, 0, 0}},        {59.9f, {0, 0, 5, 9}},
      {3599.9f, {5, 9, 5, 9}},  {3600, {0, 0, 0, 0}},      {61, {0, 1, 0, 1}},
      {5400, {3, 0, 0, 0}},     {0.99f, {0, 0, 0, 0}},     {3661, {0, 1, 0, 1}},
      {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}},
      {std::numeric_limits<float>::infinity(), {0, 0, 0, 0}},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(kv2::ClockDigits(c.seconds), c.digits) << c.seconds;
}

TEST(ClockDigits, TheSplitterStandsBetweenMinutesAndSeconds) {
  EXPECT_EQ(kv2::ClockDigitX(10, 0, 12, 5), 10);
  EXPECT_EQ(kv2::ClockDigitX(10, 1, 12, 5), 22);
  // The splitter's width counts from digit 2 on: 10 + 2 * 12 + 5 = 39.
  EXPECT_EQ(kv2::ClockDigitX(10, 2, 12, 5), 39);
  EXPECT_EQ(kv2::ClockDigitX(10, 3, 12, 5), 51);
}

TEST(BlinkColour, ChangesEveryThreeQuartersOfASecond) {
  // The times stand just beside the multiples of 0.75, so float rounding cannot decide the step:
  // 0.74 * 4/3 is still in step 0, 0.76 * 4/3 is in step 1.
  const std::pair<float, uint32_t> cases[] = {
      {0, kv2::kDimWhite},    {0.74f, kv2::kDimWhite},    {0.76f, kv2::kOpaqueWhite},
      {1.49f, kv2::kOpaqueWhite}, {1.51f, kv2::kDimWhite}, {2.26f, kv2::kOpaqueWhite},
  };
  for (auto [time, colour] : cases) EXPECT_EQ(kv2::BlinkColour(time), colour) << time;
  EXPECT_EQ(kv2::WarningColour(kv2::kDimWhite), 0x50FF0000u);
  EXPECT_EQ(kv2::WarningColour(kv2::kOpaqueWhite), 0xFFFF0000u);
}

TEST(PieceAngle, LeanDroppedFromRedAndMirroredFromBlack) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float lean = 0.06f;
  // Side 1 is red and 2 is black; 0 is neither and keeps the lean. A red piece seen from black
  // adds a half turn to 2π - lean, hence 3π - lean.
  struct Case {
    int ownSide, pieceSide;
    float expected;
  } cases[] = {
      {1, 1, 0},
      {1, 2, kPi},
      {2, 2, 2 * kPi - lean},
      {2, 1, 3 * kPi - lean},
      {0, 1, lean},
  };
  // The function adds its terms in another order than the expected values do, so the comparison
  // allows for float rounding.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(kv2::PieceAngle(lean, c.ownSide, c.pieceSide), c.expected)
        << "own side " << c.ownSide << ", piece side " << c.pieceSide;
}

}  // namespace
