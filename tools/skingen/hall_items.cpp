// The smaller pictures of both builds: the ready badge, the clock digits, the check banners,
// dravo-pellum's check burst and dravo-hall's cursor.
#include <cmath>

#include "tools/skingen/hall_art.h"

namespace skingen::hall {

namespace {
Surface ToKey(Surface s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if ((s.At(x, y) >> 24) < 24) s.Set(x, y, colour::kKey);
    }
  }
  return s;
}
}  // namespace

Surface ReadyBadge() {
  Surface s(56, 20);
  FillRoundRect(s, 0.5f, 0.5f, 55, 19, 6, 0xFF4CB85C, 0xFF1E7A30);
  StrokeRoundRect(s, 0.5f, 0.5f, 55, 19, 6, 1.0f, 0xFFB0F0B0);
  DrawText(s, "准备", Font::Song, 13, 28, 10, 0xFFFFFFFF, Align::Centre, true);
  return ToKey(std::move(s));
}

Surface TimeDigits() {
  Surface s(120, 15);
  for (int d = 0; d < 10; ++d) {
    DrawText(s, std::to_string(d), Font::Song, 15, d * 12 + 6.0f, 7.5f, 0xFFFFE08A, Align::Centre,
             true);
  }
  return ToKey(std::move(s));
}

Surface CheckBanner(int w, int h, bool keyed) {
  Surface s(w, h);
  if (keyed) {
    // dravo-hall: a round-cornered plaque blitted leaving out the key around it.
    FillRoundRect(s, 1, 1, w - 2.0f, h - 2.0f, h / 3.0f, 0xFFE83A24, 0xFF8A1008);
    StrokeRoundRect(s, 2.5f, 2.5f, w - 5.0f, h - 5.0f, h / 3.0f - 2, 1.5f, 0xFFFFD060);
  } else {
    // dravo-pellum draws it opaque: square corners, nothing to leave out.
    FillRoundRect(s, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0xFFE83A24, 0xFF8A1008);
    StrokeRoundRect(s, 2.5f, 2.5f, w - 5.0f, h - 5.0f, 0, 1.5f, 0xFFFFD060);
  }
  DrawTextOutlined(s, "将军", Font::Kai, static_cast<int>(h * 0.58f), w / 2.0f, h / 2.0f + 1,
                   0xFFFFF4C0, 0xFF501000, 1.5f);
  if (keyed) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Argb c = s.At(x, y);
        s.Set(x, y, (c >> 24) < 128 ? colour::kKey : (c | 0xFF000000u));
      }
    }
  } else {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s.Set(x, y, s.At(x, y) | 0xFF000000u);
    }
  }
  return s;
}

Surface DeadFrame(int n) {
  // A shock ring that grows frame by frame around a big "将", drawn by its alpha (the window
  // fades each frame's alpha).
  Surface s(404, 460);
  const float cx = 202, cy = 230;
  const float ring = 60.0f + 55.0f * n;
  StrokeCircle(s, cx, cy, ring, 26.0f, WithAlpha(0xFFFF8030, static_cast<uint32_t>(120 - 25 * n)));
  StrokeCircle(s, cx, cy, ring, 10.0f, WithAlpha(0xFFFFC060, static_cast<uint32_t>(230 - 40 * n)));
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * (i + 0.5f * n) / 12.0f;
    const float r0 = ring * 0.55f, r1 = ring + 18.0f;
    Line(s, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a),
         cy + r1 * std::sin(a), 5.0f - n, 0xE0FFE070);
  }
  DrawTextOutlined(s, "将", Font::Kai, 130 + 20 * n, cx, cy, 0xFFFFE080, 0xFF801000, 3.0f);
  return s;
}

Surface Cursor() {
  // A pointing hand; the fingertip is the hotspot.
  Surface s(32, 32);
  const Argb skin = 0xFFFFE2C0, edge = 0xFF3A2410;
  FillRoundRect(s, 4, 0, 5, 16, 2.5f, skin, skin);      // the finger
  FillRoundRect(s, 4, 11, 18, 15, 5, skin, 0xFFF0C8A0);  // the hand
  for (float x : {10.0f, 14.0f, 18.0f}) FillRoundRect(s, x, 9, 4, 8, 2, skin, skin);
  StrokeRoundRect(s, 4, 0, 5, 16, 2.5f, 1.0f, edge);
  StrokeRoundRect(s, 4, 11, 18, 15, 5, 1.0f, edge);
  for (float x : {10.0f, 14.0f, 18.0f}) StrokeRoundRect(s, x, 9, 4, 8, 2, 1.0f, edge);
  return s;
}

}  // namespace skingen::hall
