// Small pictures of dravo-tolvic, each on its own transparent colour: the digit strip (0-9
// and a colon, 13 x 23 each, on white), the ready mark (magenta), the disconnected mark
// (RGB(254, 254, 254)) and the hundred player faces of the face module (RGB(0, 128, 128)).
#include <cmath>
#include <string>

#include "tools/skingen/tolvic_art.h"

namespace skingen::tolvic {

namespace {

constexpr int kDigitW = 13, kDigitH = 23;
constexpr Argb kDigitInk = 0xFF2A1206;

// Seven segments a-g of a digit cell at x0: a top, b top right, c bottom right, d bottom,
// e bottom left, f top left, g middle.
void Segment(Surface& s, float x0, int segment) {
  const float l = x0 + 2.5f, r = x0 + 10.5f, t = 2.5f, m = 11.5f, b = 20.5f, w = 2.4f;
  const float in = 1.6f;
  switch (segment) {
    case 0:
      Line(s, l + in, t, r - in, t, w, kDigitInk);
      break;
    case 1:
      Line(s, r, t + in, r, m - in, w, kDigitInk);
      break;
    case 2:
      Line(s, r, m + in, r, b - in, w, kDigitInk);
      break;
    case 3:
      Line(s, l + in, b, r - in, b, w, kDigitInk);
      break;
    case 4:
      Line(s, l, m + in, l, b - in, w, kDigitInk);
      break;
    case 5:
      Line(s, l, t + in, l, m - in, w, kDigitInk);
      break;
    case 6:
      Line(s, l + in, m, r - in, m, w, kDigitInk);
      break;
  }
}

Surface Digits() {
  // Segments lit per digit, bit 0 = a.
  static const int kLit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  Surface art(11 * kDigitW, kDigitH, 0);
  for (int d = 0; d < 10; ++d) {
    for (int seg = 0; seg < 7; ++seg) {
      if (kLit[d] & (1 << seg)) Segment(art, static_cast<float>(d * kDigitW), seg);
    }
  }
  const float cx = 10 * kDigitW + kDigitW / 2.0f;
  FillCircle(art, cx, 7.5f, 1.8f, kDigitInk);
  FillCircle(art, cx, 15.5f, 1.8f, kDigitInk);
  return OntoKey(art, key::kDigit, kDigitInk);
}

Surface ReadyMark() {
  Surface art(22, 22, 0);
  FillCircle(art, 11, 11, 10.5f, 0xFF1E5A1E);
  FillCircleShaded(art, 11, 11, 9.2f, 0xFF7ACB5A, 0xFF2E8A2A);
  DrawText(art, "准", Font::Kai, 13, 11, 11, 0xFFFFFFF0, Align::Centre, true);
  return OntoKey(art, key::kReady, 0xFF1E5A1E);
}

Surface OfflineMark() {
  Surface art(32, 32, 0);
  FillRoundRect(art, 1, 1, 30, 30, 5, 0xFF9A9A9A, 0xFF6A6A6A);
  FillCircle(art, 16, 12, 6, 0xFFC8C8C8);
  FillRoundRect(art, 6, 19, 20, 11, 5, 0xFFC8C8C8, 0xFFB0B0B0);
  // A pulled plug across the face.
  Line(art, 5, 27, 27, 5, 2.6f, 0xFFC02020);
  FillRoundRect(art, 20, 3, 8, 6, 1, 0xFF303030, 0xFF303030);
  return OntoKey(art, key::kOffline, 0xFF505050);
}

// A player face: a coloured head-and-shoulders figure over a tinted disc, one of twelve hues,
// with a character that tells the faces of one hue apart.
Surface Face(int n) {
  static const char* kGlyphs[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  Surface art(32, 32, 0);
  const float hue = static_cast<float>(n % 12) / 12.0f;
  auto channel = [hue](float off) {
    const float v = 0.5f + 0.5f * std::cos(6.2831853f * (hue + off));
    return static_cast<uint32_t>(60 + 160 * v);
  };
  const Argb base = platform::gfx::MakeArgb(255, channel(0), channel(0.33f), channel(0.67f));
  FillRoundRect(art, 0.5f, 0.5f, 31, 31, 6, Mix(base, 0xFFFFFFFF, 0.55f),
                Mix(base, 0xFF000000, 0.1f));
  FillCircle(art, 16, 12, 6.5f, 0xFFF0C8A0);
  FillRoundRect(art, 5, 20, 22, 14, 7, Mix(base, 0xFF000000, 0.35f), Mix(base, 0xFF000000, 0.5f));
  DrawText(art, kGlyphs[(n / 12) % 10], Font::Song, 9, 25, 6, 0xFF202020, Align::Centre, true);
  return OntoKey(art, key::kFace, Mix(base, 0xFF000000, 0.4f));
}

}  // namespace

void AddMarks(Art& art) {
  art.bitmaps[311] = Digits();
  art.bitmaps[3002] = ReadyMark();
  art.bitmaps[164] = OfflineMark();
  for (int face = 0; face < 100; ++face) art.faces[102 + face] = Face(face);
}

}  // namespace skingen::tolvic
