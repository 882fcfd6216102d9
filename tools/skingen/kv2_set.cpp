// The dravo-kv2 skin set: pictures into the encrypted resource pack with their resource
// script, the layout ini, settings and producer text, faces, icon, sounds and music.
#include <cmath>
#include <cstdio>

#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"
#include "tools/skingen/ico_writer.h"
#include "tools/skingen/kv2_art.h"
#include "tools/skingen/kv2_layout.h"
#include "tools/skingen/kv2_sounds.h"
#include "tools/skingen/kv2_texts.h"
#include "tools/skingen/skin_set.h"
#include "tools/skingen/zip_writer.h"

namespace skingen::kv2 {

namespace {

// Build() stores the pictures under the same directory written with forward slashes; change both
// together, or the script names files the pack does not hold.
constexpr const char* kImgDir = "Skin\\Dravo\\img\\";
// Compose() takes faces 0 and 1 for the two players, so at least two are needed.
constexpr int kFaceCount = 100;

// Writes textures first, then the sprites and animations that refer to them by name. Everything is
// put in resource group 1, the group the engine test precaches. The red Chariot becomes "Sprite
// sprChess_Red_Chariot { texture=txPieces; rect=46,0,46,46; hotspot=23,23; resgroup=1 }".
std::string Script(const Art& art) {
  std::string s =
      "# Dravo skin resources: every texture lies in the pack under Skin\\Dravo\\img.\n";
  // Each line must fit in 511 characters, since snprintf cuts a longer one and its closing brace
  // and newline would be lost.
  char buf[512];
  for (const Texture& t : art.textures) {
    std::snprintf(buf, sizeof buf, "Texture %s { filename=%s%s; resgroup=1 }\n", t.name.c_str(),
                  kImgDir, t.file.c_str());
    s += buf;
  }
  for (const SpriteDef& d : art.sprites) {
    std::snprintf(buf, sizeof buf,
                  "Sprite %s { texture=%s; rect=%d,%d,%d,%d; hotspot=%g,%g; resgroup=1 }\n",
                  d.name.c_str(), d.texture.c_str(), d.x, d.y, d.w, d.h, d.hotX, d.hotY);
    s += buf;
  }
  for (const SpriteDef& d : art.animations) {
    std::snprintf(buf, sizeof buf,
                  "Animation %s { texture=%s; rect=%d,%d,%d,%d; hotspot=%g,%g; frames=%d; "
                  "fps=%g; mode=%s; resgroup=1 }\n",
                  d.name.c_str(), d.texture.c_str(), d.x, d.y, d.w, d.h, d.hotX, d.hotY, d.frames,
                  d.fps, d.mode.c_str());
    s += buf;
  }
  return s;
}

// Player faces: a coloured disc per number with one xiangqi character and a ring pattern.
Surface Face(int n) {
  // The length, 20, is repeated as a plain number in the glyph lookup and in the badge code below;
  // change them together.
  static const char* kGlyphs[] = {"帅", "将", "仕", "士", "相", "象", "马", "车", "炮", "兵",
                                  "卒", "棋", "弈", "智", "勇", "仁", "和", "胜", "乐", "福"};
  Surface s(48, 48);
  // The seed depends on n alone, so a face number gets the same ring count on each run. The
  // unsigned product may wrap, which is well defined.
  Rng rng(static_cast<uint32_t>(n) * 2654435761u + 7);
  // Colours repeat every 12 faces and glyphs every 20, so a pair of both returns after 60: faces 0
  // and 60 differ in colour and glyph by nothing, and the badge 3 on face 60 separates them.
  float hue = static_cast<float>(n % 12) / 12.0f;
  // A cosine shifted by about a third of a turn per channel keeps each value between 70 and 220.
  // Hue 0 gives roughly 220, 108, 108, a soft red.
  auto channel = [hue](float off) {
    float v = 0.5f + 0.5f * std::cos(6.2831853f * (hue + off));
    return static_cast<uint32_t>(70 + 150 * v);
  };
  Argb base = platform::gfx::MakeArgb(255, channel(0), channel(0.33f), channel(0.67f));
  FillRoundRect(s, 0, 0, 48, 48, 0, Mix(base, 0xFFFFFFFF, 0.55f), Mix(base, 0xFFFFFFFF, 0.3f));
  int rings = 1 + static_cast<int>(rng.Next() % 3);
  for (int i = 0; i < rings; ++i)
    StrokeCircle(s, 24, 24, 21 - i * 3.0f, 1.2f, WithAlpha(base, 160));
  FillCircleShaded(s, 24, 24, 16, Mix(base, 0xFFFFFFFF, 0.2f), Mix(base, 0xFF000000, 0.35f));
  DrawText(s, kGlyphs[n % 20], Font::Kai, 20, 24, 24, 0xFFFFFFFF, Align::Centre, true);
  if (n >= 20) {  // a small badge tells the repeats of a glyph apart
    FillCircle(s, 40, 40, 6, 0xFF303030);
    DrawText(s, std::to_string(n / 20), Font::Song, 9, 40, 40, 0xFFFFFFFF);
  }
  return s;
}

Surface Icon(int size) {
  Surface s(size, size);
  DrawPiece(s, size / 2.0f, size / 2.0f, size - 1.0f, true, "帅");
  return s;
}

// Paints a sprite by name with its hotspot on x,y, as the engine would place it. The black Chariot
// at 118,100 with hotspot 23,23 starts at 95,77. A name that matches no sprite draws nothing, so a
// typing error shows only as a gap in the picture. The sprite's texture must already be
// registered, because the pointer is used without a test.
void Draw(Surface& dst, const Art& art, const std::string& sprite, float x, float y) {
  for (const SpriteDef& d : art.sprites) {
    if (d.name != sprite) continue;
    const Texture* t = art.FindTexture(d.texture);
    int ox = static_cast<int>(std::lround(x - d.hotX)),
        oy = static_cast<int>(std::lround(y - d.hotY));
    for (int py = 0; py < d.h; ++py) {
      for (int px = 0; px < d.w; ++px) {
        Argb c = t->picture.At(d.x + px, d.y + py);
        Blend(dst, ox + px, oy + py, c);
      }
    }
  }
}

// Both values must lie in 0 to 99. At 100 minutes the first digit would be 10, and no sprite has
// that number, so the place would stay empty. The offsets leave 6 pixels between the pairs: the
// minutes end at 28 and the seconds begin at 34.
void DrawClock(Surface& dst, const Art& art, int x, int y, int minutes, int seconds) {
  int digits[] = {minutes / 10, minutes % 10, seconds / 10, seconds % 10};
  const int at[] = {0, 14, 34, 48};
  for (int i = 0; i < 4; ++i)
    Draw(dst, art, "sprClockNumber_" + std::to_string(digits[i]), x + at[i], y);
}

// The table as a player sees it at the start of a game, flat or 3D.
Surface Compose(const Art& art, const std::vector<Surface>& faces, bool threeD) {
  // The board picture is copied, so painting the table on it leaves the art that goes into the
  // pack unchanged.
  Surface s = art.FindTexture(threeD ? "txChessBoard3D" : "txChessBoard")->picture;
  std::string suffix = threeD ? "_3D" : "";
  Draw(s, art, "sprOpponentBackGround" + suffix, kPanelX, kOpponentY);
  Draw(s, art, "sprSystemBackGround", kPanelX, kSystemY);
  Draw(s, art, "sprSelfBackGround" + suffix, kPanelX, kSelfY);
  Draw(s, art, "sprDaPuBackGround" + suffix, kPanelX, kDaPuY);
  s.CopyFrom(faces[1], faces[1].Bounds(), 584, 50);
  s.CopyFrom(faces[0], faces[0].Bounds(), 584, 222);
  DrawText(s, "对手", Font::Song, 13, 644, 57, 0xFF000000, Align::Left);
  DrawText(s, "玩家", Font::Song, 13, 644, 229, 0xFF000000, Align::Left);
  DrawText(s, "积分：1200", Font::Song, 12, 644, 92, 0xFF503010, Align::Left);
  DrawText(s, "积分：1350", Font::Song, 12, 644, 264, 0xFF503010, Align::Left);
  Draw(s, art, "sprRedOpFlash_Down", 584, 276);
  // Each pass draws one clock per group: the players' clocks are stacked 26 pixels apart, those of
  // the system panel stand 132 apart in a row. For i = 0 they read 20:00, 19:12 and 20:00.
  for (int i = 0; i < 3; ++i) {
    DrawClock(s, art, 920, 50 + 26 * i, i == 0 ? 20 : 0, i == 1 ? 60 % 60 : (i == 2 ? 30 : 0));
    DrawClock(s, art, 920, 222 + 26 * i, i == 0 ? 19 : 0, i == 1 ? 45 : (i == 2 ? 30 : 12));
    DrawClock(s, art, 624 + 132 * i, 166, i == 0 ? 20 : (i == 1 ? 1 : 0), i == 2 ? 30 : 0);
  }
  DrawText(s, "第1步", Font::Song, 12, 950, 332, 0xFF000000, Align::Left);
  DrawText(s, "系统：欢迎来到中国象棋！", Font::Song, 12, 578, 520, 0xFFFFFF40, Align::Left);
  DrawText(s, "对手：你好，请多指教。", Font::Song, 12, 578, 538, 0xFF40FF40, Align::Left);
  for (const Button& b : Buttons()) {
    // A Button does not record whether it belongs to the table or to a dialog, so the table's
    // buttons are picked by their y values, and those reaching past the right edge are left out. A
    // new button row needs its y added here, and a dialog button with one of these offsets would
    // be drawn on the table too.
    bool board =
        b.x + b.w <= kWidth && (b.y == 4 || b.y == 598 || b.y == 478 || b.y == 476 || b.y == 626);
    if (!board) continue;
    std::string sprite = std::string("btn") + b.name;
    // Buttons with a fixed texture name have a second texture ending in "_3D"; its top-left w by h
    // pixels are the normal look. The others share one sprite between both tables.
    if (threeD && b.texture) {
      const Texture* t = art.FindTexture(std::string(b.texture) + "_3D");
      for (int py = 0; py < b.h; ++py) {
        for (int px = 0; px < b.w; ++px) Blend(s, b.x + px, b.y + py, t->picture.At(px, py));
      }
    } else {
      Draw(s, art, sprite, b.x, b.y);
    }
  }
  // One string per row from the top, black in lower case and red in upper case. A digit skips that
  // many columns, so "1c5c1" puts cannons in columns 1 and 7. Empty rows are empty strings.
  static const char* kStart[10] = {"rnbakabnr", "",          "1c5c1", "p1p1p1p1p", "",
                                   "",          "P1P1P1P1P", "1C5C1", "",          "RNBAKABNR"};
  auto spriteOf = [](char c) {
    bool red = c >= 'A' && c <= 'Z';
    const char* name = "Pawn";
    // Setting bit 0x20 turns an ASCII capital into its small letter, so one switch serves both
    // sides; the colour was read from c beforehand. The letter p has no case and keeps the default
    // Pawn.
    switch (c | 0x20) {
      case 'k':
        name = "General";
        break;
      case 'a':
        name = "Guard";
        break;
      case 'b':
        name = "Premier";
        break;
      case 'n':
        name = "Steed";
        break;
      case 'r':
        name = "Chariot";
        break;
      case 'c':
        name = "Mortar";
        break;
    }
    return std::string("sprChess_") + (red ? "Red_" : "Black_") + name;
  };
  for (int r = 0; r < 10; ++r) {
    int c = 0;
    for (const char* p = kStart[r]; *p; ++p) {
      if (*p >= '1' && *p <= '9') {
        c += *p - '0';
        continue;
      }
      // The 3D points are stored row by row with 9 to a row. The red General at row 9, column 4 is
      // entry 85 there, and 318,550 on the flat board.
      float x = threeD ? kGrid3D[r * 9 + c][0] : kGridX + kCell * c;
      float y = threeD ? kGrid3D[r * 9 + c][1] : kGridY + kCell * r;
      // The shadow is drawn before its piece so that it lies underneath. In 3D it moves 4 pixels
      // down and the piece 3 up, and the gap of 7 makes the piece seem to stand above the board.
      Draw(s, art, threeD ? "sprYQIziKuang_2" : "sprYQIziKuang_1", x, y + (threeD ? 4 : 0));
      Draw(s, art, spriteOf(*p), x, y - (threeD ? 3 : 0));
      ++c;
    }
  }
  // The red cannon picked up for the first move; the cursor offers the centre file.
  if (!threeD) {
    Draw(s, art, "sprChessGrid_Selected", kGridX + kCell * 7, kGridY + kCell * 7);
    Draw(s, art, "curChess_Move", kGridX + kCell * 4, kGridY + kCell * 7);
  } else {
    // Entry 82 is row 9, column 1, where kStart has a red Steed; the cursor sits 6 pixels right of
    // and below that point.
    Draw(s, art, "curChess_Select", kGrid3D[9 * 9 + 1][0] + 6, kGrid3D[9 * 9 + 1][1] + 6);
  }
  return s;
}

// Each dialog with its buttons where the layout puts them (a checked look for toggles that
// start checked) and the result texts at their points.
Surface ComposeDialogs(const Art& art) {
  struct Shown {
    const char* dialog;
    std::vector<const char*> buttons;
  };
  const Shown shown[] = {
      {"dlgAskGameType", {"QuickGame", "NormalGame", "SetGameType"}},
      {"dlgSystemOption", {"OptionOK", "OptionCancel", "Producer", "OptionSound", "OptionMusic"}},
      {"dlgGameRedWin", {"OkResult", "SaveResult"}},
      {"dlgAskDraw", {"AgreeDraw", "DisagreeDraw"}},
      {"dlgResign", {"WantResign", "Cancel"}},
      {"dlgNtfGameType_Quick", {"OK3", "GameOption_QuitGame"}},
      {"dlgDisagreeRepent", {"OK2"}},
      {"dlgDraw", {"WantDraw", "Cancel"}},
  };
  // Two columns and four rows of cells, 380 by 240, with a margin of 20. The fourth dialog (i = 3)
  // starts at 400,260. More than eight entries in shown would need a taller surface.
  Surface s(2 * 380 + 20, 4 * 240 + 20, 0xFF404448);
  int i = 0;
  for (const Shown& d : shown) {
    int x = 20 + (i % 2) * 380, y = 20 + (i / 2) * 240;
    ++i;
    Draw(s, art, d.dialog, x, y);
    for (const char* name : d.buttons) {
      for (const Button& b : Buttons()) {
        if (std::string(b.name) != name) continue;
        const Texture* t =
            art.FindTexture(b.texture ? b.texture : std::string("tx") + b.name + "Buttons");
        // A button's looks are stacked downward in its texture, each b.h tall. Look 2 is the
        // checked one, so a checked button 30 pixels high would be read from row 60 on.
        int look = b.kind != ButtonKind::Push && b.checked ? 2 : 0;
        for (int py = 0; py < b.h; ++py) {
          for (int px = 0; px < b.w; ++px)
            Blend(s, x + b.x + px, y + b.y + py, t->picture.At(px, py + look * b.h));
        }
      }
    }
    if (std::string(d.dialog) == "dlgGameRedWin") {
      DrawText(s, "红方:", Font::Song, 12, x + 30, y + 106, 0xFF000000, Align::Left);
      DrawText(s, "玩家", Font::Song, 12, x + 80, y + 106, 0xFF000000, Align::Left);
      DrawText(s, "+20", Font::Song, 12, x + 290, y + 106, 0xFF000000, Align::Left);
      DrawText(s, "黑方:", Font::Song, 12, x + 30, y + 76, 0xFF000000, Align::Left);
      DrawText(s, "对手", Font::Song, 12, x + 80, y + 76, 0xFF000000, Align::Left);
      DrawText(s, "-20", Font::Song, 12, x + 290, y + 76, 0xFF000000, Align::Left);
    }
  }
  return s;
}

// The Add calls must finish before Script() and the packing loop, which read the complete art, and
// the views need both the art and the faces. Each result goes into out: files by path, and
// pictures and views by name.
void Build(const Options& options, Output& out) {
  Art art;
  AddBoards(art);
  AddBoardItems(art);
  AddButtons(art);
  AddDialogs(art);
  AddCursorsAndAnimations(art);

  std::vector<ZipEntry> entries;
  std::string script = Script(art);
  // The script inside the pack bears the same path as the pack file itself. The engine test relies
  // on this: it attaches the pack and then opens the resource manager with that one name.
  entries.push_back({"Skin/Dravo/Dravo.dat", std::vector<uint8_t>(script.begin(), script.end())});
  for (const Texture& t : art.textures) {
    entries.push_back({"Skin/Dravo/img/" + t.file, platform::gfx::EncodePng(t.picture)});
    out.pictures.push_back({t.name, t.picture});
  }
  // The password has to equal the one the client attaches the pack with.
  out.Add("Skin/Dravo/Dravo.dat", WriteZip(entries, options.packPassword, 0x4B563244u));
  out.AddText("Skin/Dravo/Dravo.ini", SkinIni());
  out.AddText("Skin/Dravo/Setup.ini", SetupIni());
  out.AddText("Skin/Dravo/Billing.Dravo.dat", BillingText());
  out.AddText("config.ini", ConfigIni());
  out.Add("Skin/Dravo/Dravo.ico", WriteIco({Icon(16), Icon(32), Icon(48)}));
  std::vector<Surface> faces;
  for (int n = 0; n < kFaceCount; ++n) {
    faces.push_back(Face(n));
    out.Add("share/face/" + std::to_string(n) + ".bmp", platform::gfx::EncodeBmp24(faces.back()));
    // The first 12 faces go through each hue once.
    if (n < 12) out.pictures.push_back({"face " + std::to_string(n), faces.back()});
  }
  for (const SoundFile& f : Sounds()) out.Add("sound/Dravo/" + f.name, f.bytes);
  // Directories the client writes into.
  out.AddText("Log/.keep", "");
  out.views.push_back({"table", Compose(art, faces, false)});
  out.views.push_back({"table3d", Compose(art, faces, true)});
  out.views.push_back({"dialogs", ComposeDialogs(art)});
}

}  // namespace

SKINGEN_REGISTER_SET("dravo-kv2", "kv2", Build);

}  // namespace skingen::kv2
