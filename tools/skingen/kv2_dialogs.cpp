// Dialog backgrounds (sprite name = window name), cursors and the animations.
#include <cmath>

#include "tools/skingen/kv2_art.h"
#include "tools/skingen/kv2_layout.h"

namespace skingen::kv2 {

namespace {

using namespace colour;

// Builds one background from the dialog's size, name, heading and text. The name steers the
// layout: game results get a taller band and two bright rows, the others a narrow band with an
// optional message.
Surface DialogPicture(const Dialog& d) {
  Surface s(d.w, d.h);
  float w = static_cast<float>(d.w), h = static_cast<float>(d.h);
  FillRoundRect(s, 0, 0, w, h, 10, 0xFF5A3014, 0xFF3A1C08);
  FillRoundRect(s, 3, 3, w - 6, h - 6, 8, 0xFFF6EAD0, 0xFFE4D0A8);
  Speckle(s, 3, 3, d.w - 6, d.h - 6, 0.05f, 23);
  std::string name = d.name;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test:
  // "dlgGameRedWin" passes and "dlgAskGameType" does not.
  bool result = name.rfind("dlgGame", 0) == 0;
  float band = result ? 56.0f : 34.0f;
  Argb top =
      name == "dlgGameRedWin" ? 0xFFC03020 : (name == "dlgGameBlackWin" ? 0xFF383838 : 0xFF8A5A2A);
  FillRoundRect(s, 3, 3, w - 6, band - 3, 8, top, Mix(top, 0xFF000000, 0.35f));
  // The band's rounding also cuts its lower corners. This strip in the band's lower colour fills
  // them from band - 6 to band - 2 before the gold line is drawn at `band`.
  FillRoundRect(s, 3, band - 6, w - 6, 4, 0, Mix(top, 0xFF000000, 0.35f),
                Mix(top, 0xFF000000, 0.35f));
  Line(s, 6, band, w - 6, band, 1.5f, 0xFFD8B060);
  if (result) {
    DrawTextOutlined(s, d.heading, Font::Kai, 30, w / 2, 30, 0xFFFFE8A0, 0xFF3A1400, 1.5f);
    for (float y : {66.0f, 96.0f}) FillRoundRect(s, 20, y, w - 40, 20, 4, 0x40FFFFFF, 0x30FFFFFF);
    // The brown tint goes over the same two rows the loop has just lightened, at y = 66 and y =
    // 96, so the result is a mix of both.
    FillRoundRect(s, 20, 66, w - 40, 20, 4, 0x30A07040, 0x20A07040);
    FillRoundRect(s, 20, 96, w - 40, 20, 4, 0x30A07040, 0x20A07040);
  } else {
    DrawText(s, d.heading, Font::Kai, 18, w / 2, band / 2 + 1, 0xFFFFF0D0, Align::Centre, true);
  }
  // An empty text is skipped, but the pointer must not be null.
  if (*d.text) {
    // In this dialog the text is a small hint at y = 128, because the question drawn below takes
    // the usual place at y = 64.
    bool hintOnly = name == "dlgAskGameType";
    DrawText(s, d.text, Font::Song, hintOnly ? 12 : 14, w / 2, hintOnly ? 128.0f : 72.0f,
             hintOnly ? 0xFF8A5A2A : 0xFF3A2210, Align::Centre, !hintOnly);
  }
  if (name == "dlgAskGameType") {
    DrawText(s, "请选择快速棋或普通棋：", Font::Song, 13, w / 2, 64, 0xFF3A2210, Align::Centre);
  }
  return s;
}

// The outline's tip is at (1, 1), which AddCursorsAndAnimations passes as the hot spot; move both
// together.
Surface Arrow(bool boardGlyph) {
  Surface s(32, 32);
  std::vector<Pt> arrow = {{1, 1},      {1, 22},  {6.5f, 17}, {10.5f, 26},
                           {14, 24.5f}, {10, 16}, {17, 16}};
  std::vector<Pt> shadow;
  // The shadow is the same outline shifted by 1.5 pixels and is drawn first so the arrow covers
  // most of it.
  for (Pt p : arrow) shadow.push_back({p.x + 1.5f, p.y + 1.5f});
  FillPolygon(s, shadow, 0x60000000);
  FillPolygon(s, arrow, 0xFF101010);
  std::vector<Pt> inner = {{2.6f, 4.5f}, {2.6f, 18.5f}, {7, 14.6f},    {11.2f, 23.2f},
                           {12, 22.8f},  {8, 14.2f},    {13.4f, 14.2f}};
  FillPolygon(s, inner, 0xFFFFFFFF);
  if (boardGlyph) {
    FillRoundRect(s, 17, 17, 13, 13, 1, 0xFFE2B877, 0xFFC8985A);
    for (int i = 0; i < 3; ++i) {
      Line(s, 18, 19.5f + 4 * i, 29, 19.5f + 4 * i, 1, 0xFF4A2A12);
      Line(s, 19.5f + 4 * i, 18, 19.5f + 4 * i, 29, 1, 0xFF4A2A12);
    }
  }
  return s;
}

Surface Hand() {
  Surface s(32, 32);
  Argb skin = 0xFFFFE0C0, ink = 0xFF3A2210;
  // The first pass draws every part in ink, grown by 1.4 pixels on each side, and the second draws
  // them all again in skin colour at true size. Finishing the ink pass first matters: the skin
  // then covers the ink where parts touch, and only the outline of the whole hand remains.
  for (int pass = 0; pass < 2; ++pass) {
    float g = pass == 0 ? 1.4f : 0.0f;
    Argb c = pass == 0 ? ink : skin;
    FillRoundRect(s, 10 - g, 2 - g, 5 + 2 * g, 16 + 2 * g, 2.5f + g, c, c);  // index finger
    for (int f = 0; f < 3; ++f)
      FillRoundRect(s, 15 + 4.5f * f - g, 9 - g + f, 4.5f + 2 * g, 10 + 2 * g, 2 + g, c, c);
    FillRoundRect(s, 9 - g, 14 - g, 20 + 2 * g, 14 + 2 * g, 5 + g, c, c);   // palm
    FillRoundRect(s, 4 - g, 13 - g, 8 + 2 * g, 5 + 2 * g, 2.5f + g, c, c);  // thumb
  }
  return s;
}

Surface TargetRing() {
  Surface s(32, 32);
  // The dark ring is 1.6 pixels wider than the green one, so 0.8 shows on either side and keeps
  // the mark visible on light wood.
  StrokeCircle(s, 16, 16, 11, 4, 0x80000000);
  StrokeCircle(s, 16, 16, 11, 2.4f, 0xFF30C050);
  FillCircle(s, 16, 16, 2.5f, 0xFF30C050);
  // Four ticks a quarter turn apart cross the ring, from radius 6 to 15.
  for (int i = 0; i < 4; ++i) {
    float a = i * 1.5707963f;
    Line(s, 16 + std::cos(a) * 6, 16 + std::sin(a) * 6, 16 + std::cos(a) * 15,
         16 + std::sin(a) * 15, 2, 0xFF30C050);
  }
  return s;
}

Surface Swords() {
  Surface s(32, 32);
  // Both blades are drawn wide and dark first, then narrower and light, which leaves a dark rim.
  // Guards and grips follow and lie on top.
  for (int pass = 0; pass < 2; ++pass) {
    Argb blade = pass == 0 ? 0xA0000000 : 0xFFE8E8F0;
    float w = pass == 0 ? 4.5f : 2.6f;
    Line(s, 5, 5, 25, 25, w, blade);
    Line(s, 27, 5, 7, 25, w, blade);
  }
  Line(s, 19, 25, 25, 19, 3, 0xFFC03020);
  Line(s, 7, 19, 13, 25, 3, 0xFFC03020);
  Line(s, 25, 25, 29, 29, 3.5f, 0xFF6A3A18);
  Line(s, 7, 25, 3, 29, 3.5f, 0xFF6A3A18);
  return s;
}

Surface Forbidden() {
  Surface s(32, 32);
  StrokeCircle(s, 16, 16, 11, 5, 0x70000000);
  StrokeCircle(s, 16, 16, 11, 3, 0xFFD02020);
  Line(s, 8.5f, 23.5f, 23.5f, 8.5f, 3, 0xFFD02020);
  return s;
}

// Frames left to right, wrapping to the next row after `perRow`.
template <typename DrawFrame>
Surface Strip(int fw, int fh, int frames, int perRow, DrawFrame draw) {
  // Rounds up so a partly filled last row still gets space: 10 frames at 5 per row give 14 / 5 = 2
  // rows.
  int rows = (frames + perRow - 1) / perRow;
  Surface s(fw * std::min(frames, perRow), fh * rows);
  for (int i = 0; i < frames; ++i) {
    // Each frame has its own surface, so `draw` works from (0, 0) whatever the frame's place in
    // the sheet. At 5 per row, frame 7 lands in column 2 of row 1.
    Surface f(fw, fh);
    draw(f, i);
    s.CopyFrom(f, f.Bounds(), (i % perRow) * fw, (i / perRow) * fh);
  }
  return s;
}

void Sparkle(Surface& s, float x, float y, float r, Argb c) {
  Line(s, x - r, y, x + r, y, 1.5f, c);
  Line(s, x, y - r, x, y + r, 1.5f, c);
  FillCircle(s, x, y, r / 4, c);
}

}  // namespace

void AddDialogs(Art& art) {
  for (const Dialog& d : Dialogs()) {
    // The sprite keeps the window name unchanged, the texture puts "tx" before it and the file is
    // its lower-case form, such as "dlggameredwin.png".
    std::string tex = std::string("tx") + d.name;
    std::string file;
    for (char c : std::string(d.name))
      file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    art.AddTexture(tex, file + ".png", DialogPicture(d));
    art.AddSprite(d.name, tex, 0, 0, d.w, d.h);
  }
}

void AddCursorsAndAnimations(Art& art) {
  struct CursorDef {
    const char* name;
    const char* file;
    Surface picture;
    float hx, hy;
  };
  // The last two numbers are the hot spot within the 32 x 32 picture: the arrow's tip, a point
  // near the top of the index finger, or the centre.
  CursorDef cursors[] = {
      {"curDefault", "cursor_default.png", Arrow(false), 1, 1},
      {"curChess_Select", "cursor_select.png", Hand(), 12, 4},
      {"curChess_Move", "cursor_move.png", TargetRing(), 16, 16},
      {"curChess_Kill", "cursor_kill.png", Swords(), 16, 16},
      {"curChess_Disabled", "cursor_disabled.png", Forbidden(), 16, 16},
      {"curChessBoard", "cursor_board.png", Arrow(true), 1, 1},
  };
  // The reference is not const because each picture is moved out; the array's surfaces must not be
  // used after this loop.
  for (CursorDef& c : cursors) {
    std::string tex = std::string("tx") + c.name;
    art.AddTexture(tex, c.file, std::move(c.picture));
    art.AddSprite(c.name, tex, 0, 0, 32, 32, c.hx, c.hy);
  }

  art.AddTexture("txBeenChecked", "anim_check.png", Strip(200, 70, 8, 8, [](Surface& f, int i) {
                   // `t` reaches 1 at frame 5, so the last three frames hold the finished banner.
                   float t = std::min(1.0f, (i + 1) / 6.0f);
                   // Fast at first, then slowing: at frame 2 t = 0.5 gives ease = 0.75. The box is
                   // then 144 wide from x = 28, still centred on 100, and the text size is 36.
                   float ease = 1 - (1 - t) * (1 - t);
                   FillRoundRect(f, 100 - 96 * ease, 35 - 30 * ease, 192 * ease, 60 * ease,
                                 12 * ease,
                                 WithAlpha(0xFFC02018, static_cast<uint32_t>(150 + 90 * ease)),
                                 WithAlpha(0xFF801008, static_cast<uint32_t>(150 + 90 * ease)));
                   int px = static_cast<int>(14 + 30 * ease);
                   DrawTextOutlined(f, "将军！", Font::Kai, px, 100, 35, 0xFFFFE060, 0xFF400800, 2);
                 }));
  // The frame size and count repeat those given to Strip and must be changed together. Eight
  // frames at 12 per second last two thirds of a second.
  art.AddAnimation("Anim_BeenChecked", "txBeenChecked", 200, 70, 8, 12, "FORWARD,NOLOOP");

  art.AddTexture("txTakeChess", "anim_take.png", Strip(64, 64, 8, 8, [](Surface& f, int i) {
                   // Stops at 0.875, so the last ring still has a width of 1.25 and an alpha of
                   // 55.
                   float t = i / 8.0f;
                   StrokeCircle(f, 32, 32, 10 + 18 * t, 3 - 2 * t,
                                WithAlpha(colour::kGold, static_cast<uint32_t>(230 - 200 * t)));
                   for (int k = 0; k < 8; ++k) {
                     // Eight dots 45 degrees apart; adding `t` turns them slightly as they move
                     // outwards.
                     float a = k * 0.785398f + t;
                     float r = 12 + 16 * t;
                     FillCircle(f, 32 + std::cos(a) * r, 32 + std::sin(a) * r * 0.8f, 2.2f - t,
                                0xC0FFE8A0);
                   }
                 }));
  // The hot spot is the frame's centre, which is also the centre of the ring.
  art.AddAnimation("Anim_TakeChess", "txTakeChess", 64, 64, 8, 16, "FORWARD,LOOP", 32, 32);

  struct ResultDef {
    const char* name;
    const char* file;
    const char* text;
    Argb fill, outline;
    int motion;  // 0 sparkle, 1 fall, 2 glow
  };
  const ResultDef results[] = {
      {"Anim_Win", "anim_win.png", "胜　利", 0xFFFFD840, 0xFF802000, 0},
      {"Anim_Lose", "anim_lose.png", "失　败", 0xFFD0D0D0, 0xFF303030, 1},
      {"Anim_Draw", "anim_draw.png", "和　棋", 0xFF80E0B0, 0xFF104830, 2},
  };
  for (const ResultDef& r : results) {
    // Skips "Anim_": "Anim_Win" gives "txWin".
    std::string tex = std::string("tx") + (r.name + 5);
    art.AddTexture(tex, r.file, Strip(300, 140, 10, 5, [&r](Surface& f, int i) {
                     // Ten steps of a full turn, ending one step short, so frame 9 leads into
                     // frame 0 without a repeated picture.
                     float phase = i / 10.0f * 6.2831853f;
                     // Only motion 1 moves the text, between 0 and 8 pixels down.
                     float dy = r.motion == 1 ? 4 * std::sin(phase) + 4 : 0;
                     // Swings between 0 and 1, taking the halo's alpha from 110 to 170. The halo
                     // pulses for all three results; motion 0 adds stars.
                     float glow = 0.5f + 0.5f * std::sin(phase);
                     SoftEllipse(f, 150, 72, 126, 46, 18,
                                 WithAlpha(r.outline, static_cast<uint32_t>(110 + 60 * glow)));
                     DrawTextOutlined(f, r.text, Font::Kai, 60, 150, 70 + dy, r.fill, r.outline,
                                      2.5f);
                     if (r.motion == 0) {
                       for (int k = 0; k < 6; ++k) {
                         // Six stars 60 degrees apart make half a turn per loop. That is three
                         // star spacings, so their positions line up when the loop restarts.
                         float a = k * 1.047f + phase / 2;
                         float sr = 3 + 5 * (0.5f + 0.5f * std::sin(phase + k));
                         Sparkle(f, 150 + std::cos(a) * 125, 70 + std::sin(a) * 52, sr, 0xF0FFF4C0);
                       }
                     }
                   }));
    art.AddAnimation(r.name, tex, 300, 140, 10, 8, "FORWARD,LOOP");
  }
}

}  // namespace skingen::kv2
