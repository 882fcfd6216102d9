// Backgrounds and panels of dravo-tolvic: the seamless tiles of the playback panel (268) and
// of the dialogs (440), the strip behind the playback buttons (369), the frame behind the
// rule and counter labels (3000), the byoyomi tag (430), the table icon (128) and the picture
// files the view reads from the host's folder (table cloth, clock panel, name plate, turn
// lamps).
#include <algorithm>
#include <cmath>

#include "tools/skingen/tolvic_art.h"

namespace skingen::tolvic {

namespace gfx = platform::gfx;

namespace {

constexpr float kTwoPi = 6.2831853f;

Argb Shade(Argb c, float f) {
  auto ch = [f](uint32_t v) {
    return static_cast<uint32_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
  };
  return gfx::MakeArgb(255, ch(gfx::RedOf(c)), ch(gfx::GreenOf(c)), ch(gfx::BlueOf(c)));
}

// A pattern that repeats every `period` pixels both ways: waves of whole periods only.
Surface Tile(int period, Argb base, float strength, int weave) {
  Surface s(period, period);
  for (int y = 0; y < period; ++y) {
    for (int x = 0; x < period; ++x) {
      const float u = kTwoPi * x / period, v = kTwoPi * y / period;
      float f = 0.5f * std::sin(u * weave) * std::sin(v * weave) + 0.3f * std::sin(u + 2 * v) +
                0.2f * std::cos(3 * u - v);
      s.Set(x, y, Shade(base, 1.0f + strength * f));
    }
  }
  return s;
}

Surface ButtonStrip() {
  Surface s(120, 30, 0xFF000000);
  FillRoundRect(s, 0, 0, 120, 30, 0, 0xFF6A4A28, 0xFF3A2410);
  StrokeRoundRect(s, 0.5f, 0.5f, 119, 29, 2, 1, 0xFFB08850);
  Line(s, 2, 27.5f, 118, 27.5f, 1, 0x60000000);
  return s;
}

Surface LabelFrame() {
  Surface s(140, 110, 0xFF000000);
  FillRoundRect(s, 0, 0, 140, 110, 0, 0xFF8A5A2A, 0xFF5A3410);
  FillRoundRect(s, 4, 4, 132, 102, 5, 0xFFF6E8C8, 0xFFE8D2A4);
  StrokeRoundRect(s, 6.5f, 6.5f, 127, 97, 4, 1, 0xFFB08850);
  for (float x : {9.0f, 131.0f}) {
    for (float y : {9.0f, 101.0f}) FillCircle(s, x, y, 2.2f, 0xFF8A5A2A);
  }
  return s;
}

Surface ByoyomiTag() {
  Surface s(35, 20, 0xFF000000);
  FillRoundRect(s, 0, 0, 35, 20, 0, 0xFFA8201A, 0xFF701008);
  // The panel shows only the tag's top twelve rows: the text stays there.
  DrawText(s, "读秒", Font::Song, 11, 17.5f, 6, 0xFFFFF0C0, Align::Centre, true);
  return s;
}

Surface IconPicture(int size) {
  Surface art(size, size, 0);
  const float r = size / 2.0f;
  FillCircle(art, r, r, r - 0.5f, 0xFF5A1008);
  FillCircleShaded(art, r, r, r - 1.5f, 0xFFFFF4DC, 0xFFE0C090);
  if (size >= 32) StrokeCircle(art, r, r, r * 0.78f, 1.2f, 0xFFB81C14);
  DrawText(art, "帅", Font::Kai, static_cast<int>(size * 0.62f), r, r, 0xFFB81C14, Align::Centre,
           true);
  return art;
}

Surface TableCloth() {
  Surface s(1024, 768, 0xFF000000);
  WoodFill(s, 0, 0, 1024, 768, 0xFF7A4E2A, 0x7011u);
  Speckle(s, 0, 0, 1024, 768, 0.06f, 0x7012u);
  return s;
}

Surface ClockPanel() {
  Surface s(140, 117, 0xFF000000);
  FillRoundRect(s, 0, 0, 140, 117, 0, 0xFF5A3A1C, 0xFF3A220E);
  FillRoundRect(s, 2, 2, 136, 113, 4, 0xFFEEDCB4, 0xFFD8C090);
  DrawText(s, "局时", Font::Song, 13, 8, 9 + 6.5f, 0xFF3A2008, Align::Left, true);
  DrawText(s, "步时", Font::Song, 13, 8, 39 + 6.5f, 0xFF3A2008, Align::Left, true);
  // The two clock windows the view fills (65 x 23 at (50, 5) and (50, 35)).
  for (int y : {5, 35}) {
    FillRoundRect(s, 49, y - 1.0f, 67, 25, 1, 0xFF5A3A1C, 0xFF5A3A1C);
    FillRoundRect(s, 50, static_cast<float>(y), 65, 23, 0, 0xFFD3CA8F, 0xFFD3CA8F);
  }
  Line(s, 6, 70.5f, 134, 70.5f, 1, 0x80906030);
  return s;
}

Surface NamePlate() {
  Surface s(120, 22, 0xFF000000);
  FillRoundRect(s, 0, 0, 120, 22, 0, 0xFF3A2410, 0xFF3A2410);
  FillRoundRect(s, 1, 1, 118, 20, 3, 0xFFF0DCB0, 0xFFD0B47C);
  return s;
}

Surface TurnLamp(bool red) {
  Surface art(32, 32, 0);
  const Argb lamp = red ? 0xFFD02818 : 0xFF282828;
  FillCircle(art, 16, 16, 15, 0xFF201008);
  FillCircleShaded(art, 16, 16, 13.5f, Mix(lamp, 0xFFFFFFFF, 0.45f), lamp);
  DrawText(art, "走", Font::Kai, 17, 16, 16, 0xFFFFF4D8, Align::Centre, true);
  return OntoKey(art, key::kTurn, 0xFF201008);
}

}  // namespace

void AddPanels(Art& art) {
  art.bitmaps[268] = Tile(100, 0xFFB88A56, 0.10f, 5);
  art.bitmaps[440] = Tile(20, 0xFFF0E0C0, 0.05f, 2);
  art.bitmaps[369] = ButtonStrip();
  art.bitmaps[3000] = LabelFrame();
  art.bitmaps[430] = ByoyomiTag();
  art.iconPictures = {IconPicture(32), IconPicture(16)};
  art.pictureFiles["bg1024.bmp"] = TableCloth();
  art.pictureFiles["info.bmp"] = ClockPanel();
  art.pictureFiles["playback.bmp"] = NamePlate();
  art.pictureFiles["newredturn.bmp"] = TurnLamp(true);
  art.pictureFiles["newblackturn.bmp"] = TurnLamp(false);
}

}  // namespace skingen::tolvic
