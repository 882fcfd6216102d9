// The generated dravo-hall and dravo-pellum trees read back as their window will read them:
// every file by the name the window spells (backslashes, "BACK" and "back"), through the
// engine's loader it uses, at its size; keyed pictures keyed cleanly, the pellum check banner
// opaque, board lines through the piece points, the cursor's hotspot, the panel description,
// the hall's dialog skin and every sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/v_wnd_back.h"
#include "platform/audio/sound_file.h"
#include "platform/diag/diag_capture.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_codec.h"
#include "platform/testing/reset.h"

namespace {

using platform::gfx::Argb;

// Which of the two engine calls reads a picture; LoadAs turns this into the call.
enum class Loader { Load, Tga };

struct Picture {
  const char* path;  // as the window spells it
  Loader loader;
  int w, h;
};

// Sizes follow from the hall's layout rows: the piece sheets are 14 cells wide, 14 * 55 = 770 and
// 14 * 42 = 588. Some paths say "back" although the files are written under "BACK", so these rows
// also check that lookup ignores letter case.
const Picture kHall[] = {
    {"Dravo\\Data\\OTHER\\Chess.tga", Loader::Tga, 770, 57},
    {"Dravo\\Data\\back\\Chess800.tga", Loader::Load, 588, 44},
    {"Dravo\\Data\\BACK\\chess_back.zpc", Loader::Load, 1004, 676},
    {"Dravo\\Data\\BACK\\chess_back_800.zpc", Loader::Load, 780, 536},
    {"Dravo\\Data\\OTHER\\chess_logo.zpc", Loader::Load, 96, 48},
    {"Dravo\\Data\\OTHER\\redicon.tga", Loader::Tga, 48, 48},
    {"Dravo\\Data\\OTHER\\blackicon.tga", Loader::Tga, 48, 48},
    {"Dravo\\Data\\back\\redicon800.tga", Loader::Tga, 40, 40},
    {"Dravo\\Data\\back\\blackicon800.tga", Loader::Tga, 40, 40},
    {"Dravo\\Data\\OTHER\\begin.zpc", Loader::Load, 56, 20},
    {"Dravo\\Data\\OTHER\\time.zpc", Loader::Load, 120, 15},
    {"Dravo\\Data\\OTHER\\chess_p.tga", Loader::Tga, 55, 57},
    {"Dravo\\Data\\back\\frame800.tga", Loader::Tga, 42, 44},
    {"Dravo\\Data\\OTHER\\check.zpc", Loader::Load, 90, 54},
    {"Dravo\\Data\\back\\jiangjun.zpc", Loader::Load, 88, 56},
};

// Same rule for pellum: 14 * 56 = 784 and 14 * 40 = 560.
const Picture kPellum[] = {
    {"Dravo\\Data\\OTHER\\Chess.zpc", Loader::Load, 784, 50},
    {"Dravo\\Data\\OTHER\\Chess_800.zpc", Loader::Load, 560, 36},
    {"Dravo\\Data\\BACK\\chess_back.zpc", Loader::Load, 720, 580},
    {"Dravo\\Data\\BACK\\chess_back_800.zpc", Loader::Load, 524, 470},
    {"Dravo\\Data\\OTHER\\chess_logo.zpc", Loader::Load, 96, 48},
    {"Dravo\\Data\\BACK\\pu.zpc", Loader::Load, 253, 46},
    {"Dravo\\Data\\BACK\\pu_800.zpc", Loader::Load, 253, 46},
    {"Dravo\\Data\\OTHER\\begin.zpc", Loader::Load, 56, 20},
    {"Dravo\\Data\\OTHER\\time.zpc", Loader::Load, 120, 15},
    {"Dravo\\Data\\OTHER\\chess_p.zpc", Loader::Load, 56, 50},
    {"Dravo\\Data\\OTHER\\chess_p_800.zpc", Loader::Load, 40, 36},
    {"Dravo\\Data\\OTHER\\check.zpc", Loader::Load, 90, 54},
    {"Dravo\\Data\\OTHER\\dead_1.zpc", Loader::Load, 404, 460},
    {"Dravo\\Data\\OTHER\\dead_2.zpc", Loader::Load, 404, 460},
    {"Dravo\\Data\\OTHER\\dead_3.zpc", Loader::Load, 404, 460},
};

struct Sheet {
  const char* file;
  int w, h;
};
// The sheets both trees share. Each tree has one more of its own, which the first test appends.
const Sheet kSheets[] = {{"btn_ks.zpc", 304, 30},       {"btn_qh.zpc", 304, 30},
                         {"btn_rs.zpc", 304, 30},       {"btn_hq.zpc", 304, 30},
                         {"btn_pu_load.zpc", 152, 22},  {"btn_pu_save.zpc", 152, 22},
                         {"btn_pu_begin.zpc", 96, 22},  {"btn_pu_before.zpc", 96, 22},
                         {"btn_pu_run.zpc", 96, 22},    {"btn_pu_next.zpc", 96, 22},
                         {"btn_pu_end.zpc", 96, 22}};

// Points the file layer at one generated tree and loads pictures through the engine. A test calls
// Use before its first load and may call it again to change trees.
class HallSkin : public ::testing::Test {
 public:
  void Use(const char* tree) {
    platform::testing::ResetThisThread();
    // Set after the reset, so that whatever the reset clears, the new base directory stays.
    platform::files::SetBaseDirectory(std::string(DRAVO_SKIN_ROOT) + "/" + tree);
  }
  // Leaves no base directory or other state of this test's thread to the next test.
  void TearDown() override { platform::testing::ResetThisThread(); }
  VSprite* LoadAs(const char* path, Loader loader) {
    return loader == Loader::Tga ? m_Graph.LoadTga(path, VCOLOR_ARGB, 0x41) : m_Graph.Load(path, 0x11);
  }
  // One graph serves both trees within a test. Some paths occur in both with different sizes, such
  // as chess_back.zpc at 1004x676 and 720x580, so a picture kept from the first tree would fail
  // the size check in the second.
  VGraph m_Graph;
};

TEST_F(HallSkin, EveryPictureLoadsByItsNameAtItsSize) {
  struct Tree {
    const char* name;
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
  } trees[] = {
      {"hall", {std::begin(kHall), std::end(kHall)}, {std::begin(kSheets), std::end(kSheets)}},
      {"pellum", {std::begin(kPellum), std::end(kPellum)}, {std::begin(kSheets), std::end(kSheets)}},
  };
  // Hall and pellum differ in one button, so its sheet is added per tree instead of standing in
  // the shared table.
  trees[0].sheets.push_back({"btn_DP.zpc", 304, 30});
  trees[1].sheets.push_back({"btn_prop.zpc", 304, 30});
  for (const Tree& t : trees) {
    Use(t.name);
    // Opened anew for each tree, so a message from the engine is counted against the tree that
    // caused it.
    platform::diag::ScopedCapture capture;
    for (const Picture& p : t.pictures) {
      SCOPED_TRACE(std::string(t.name) + " " + p.path);
      VSprite* s = LoadAs(p.path, p.loader);
      // An assertion, as the next lines use the pointer; a missing picture ends the whole test and
      // not just this round.
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetWidth(), p.w);
      EXPECT_EQ(s->GetHeight(), p.h);
    }
    for (const Sheet& b : t.sheets) {
      SCOPED_TRACE(std::string(t.name) + " " + b.file);
      VSprite* s = m_Graph.Load((std::string("Dravo\\Data\\BTN\\") + b.file).c_str(), 0x11);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetWidth(), b.w);
      EXPECT_EQ(s->GetHeight(), b.h);
      // The window cuts the sheet into quarters, and a remainder would shift the later looks.
      EXPECT_EQ(s->GetWidth() % 4, 0);
      // Four looks: the middles of normal, hover, pressed and disabled all differ.
      std::set<Argb> looks;
      const int cell = s->GetWidth() / 4;
      // Samples 3 pixels in from each look's left edge, left of the caption, so the face colours
      // are compared: for a 304 pixel sheet at x = 3, 79, 155 and 231. Equal colours collapse in
      // the set and lower its size.
      for (int i = 0; i < 4; ++i) looks.insert(s->Pixels().At(i * cell + 3, s->GetHeight() / 2));
      EXPECT_EQ(looks.size(), 4u);
    }
    // Loading must also be silent: a picture that loads with a complaint from the engine fails
    // here.
    EXPECT_TRUE(capture.Lines("vantor").empty());
  }
}

// Reads the four piece sheets cell by cell. All 14 cells must differ, each must have a solid disc
// and a key-coloured corner, and the sheets drawn by the key get a further check of every pixel.
TEST_F(HallSkin, PiecesAreDistinctAndKeyedWhereTheyAreDrawnByTheKey) {
  struct Case {
    const char* tree;
    const char* path;
    Loader loader;
    int cellW, cellH;
    bool keyed;
  } cases[] = {
      {"hall", "Dravo\\Data\\OTHER\\Chess.tga", Loader::Tga, 55, 57, false},
      {"hall", "Dravo\\Data\\back\\Chess800.tga", Loader::Load, 42, 44, false},
      {"pellum", "Dravo\\Data\\OTHER\\Chess.zpc", Loader::Load, 56, 50, true},
      {"pellum", "Dravo\\Data\\OTHER\\Chess_800.zpc", Loader::Load, 40, 36, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Use(c.tree);
    VSprite* s = LoadAs(c.path, c.loader);
    ASSERT_NE(s, nullptr);
    const auto& px = s->Pixels();
    // Whole cells are the set's elements, so two columns with identical pixels would count once.
    // Red and black rooks share a character and differ by their ink.
    std::set<std::vector<Argb>> pieces;
    for (int col = 0; col < 14; ++col) {
      std::vector<Argb> cell;
      for (int y = 0; y < c.cellH; ++y) {
        for (int x = 0; x < c.cellW; ++x) cell.push_back(px.At(col * c.cellW + x, y));
      }
      pieces.insert(cell);
      // Repeats PieceSheet's disc size, the smaller cell side less 3, and steps 3 pixels down from
      // its top. For a 55x57 cell this is 28 - 26 + 3 = 5, just inside the disc. A change of the
      // margin there needs one here.
      const int top = c.cellH / 2 - (std::min(c.cellW, c.cellH) - 3) / 2 + 3;
      EXPECT_EQ(px.At(col * c.cellW + c.cellW / 2, top) >> 24, 255u) << col;  // the disc's top
      // Alpha is left out of the comparison, so the corner must carry the key's colour in the
      // alpha-drawn sheets too.
      EXPECT_EQ(px.At(col * c.cellW, 0) & 0xFFFFFF, 0xFF00FFu) << col;      // a corner: the key
    }
    EXPECT_EQ(pieces.size(), 14u);
    // The hall's sheets may have half-transparent rims, which the checks below would reject.
    if (!c.keyed) continue;
    // Keyed pieces: the key exactly, or opaque colours blended onto the board; no magenta
    // fringe at the rims.
    for (int y = 0; y < px.Height(); ++y) {
      for (int x = 0; x < px.Width(); ++x) {
        const Argb p = px.At(x, y);
        if ((p & 0xFFFFFF) == 0xFF00FF) continue;
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Magenta shows as red and blue both well above green. A half mix such as 0xFF80FF has 127
        // for both differences and fails, while red ink passes because its blue isn't high.
        ASSERT_FALSE(r - g > 60 && b - g > 60) << x << "," << y << " " << std::hex << p;
        ASSERT_EQ(p >> 24, 255u);
      }
    }
  }
}

// This banner is copied without leaving anything out, so a single key pixel would appear on screen
// as magenta and a half-transparent one would lose its blending.
TEST_F(HallSkin, PellumsCheckBannerLooksRightDrawnOpaque) {
  Use("pellum");
  VSprite* s = m_Graph.Load("Dravo\\Data\\OTHER\\check.zpc", 0x11);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->GetHeight(); ++y) {
    for (int x = 0; x < s->GetWidth(); ++x) {
      const Argb p = s->Pixels().At(x, y);
      ASSERT_EQ(p >> 24, 255u);
      ASSERT_NE(p & 0xFFFFFF, 0xFF00FFu);
    }
  }
}

// Checks that the painted grid agrees with the positions where the window puts pieces, at a few
// points of each board.
TEST_F(HallSkin, BoardLinesRunThroughThePiecePoints) {
  struct Case {
    const char* tree;
    const char* path;
    // Derived from the layout as origin + half a cell - the board picture's place: for the hall's
    // normal board 186 + 27.5 - 0 = 213.5 and 46 + 28.5 - 4 = 70.5. A changed layout row needs new
    // numbers here.
    float x0, y0, stepX, stepY;  // point (0, 0) in picture pixels, the cell step
  } cases[] = {
      {"hall", "Dravo\\Data\\BACK\\chess_back.zpc", 213.5f, 70.5f, 57, 57},
      {"hall", "Dravo\\Data\\BACK\\chess_back_800.zpc", 190, 61, 43, 43},
      {"pellum", "Dravo\\Data\\BACK\\chess_back.zpc", 195, 39, 58, 54},
      {"pellum", "Dravo\\Data\\BACK\\chess_back_800.zpc", 135, 54, 42, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " " + c.path);
    Use(c.tree);
    VSprite* s = m_Graph.Load(c.path, 0x11);
    ASSERT_NE(s, nullptr);
    // Weighted brightness from 0 to 255 with green counting most; fractional coordinates are cut
    // to the pixel, so 213.5 reads column 213.
    auto luma = [&](float x, float y) {
      const Argb p = s->Pixels().At(static_cast<int>(x), static_cast<int>(y));
      return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
    };
    // Opposite corners and two inner points: an error in the step adds up over 8 columns and 9
    // rows, so the far corner shows it even when the first point fits.
    for (auto [col, row] : {std::pair{0, 0}, std::pair{8, 9}, std::pair{4, 4}, std::pair{2, 7}}) {
      const float x = c.x0 + c.stepX * col, y = c.y0 + c.stepY * row;
      // A line point is dark; the wood halfway between points is light.
      EXPECT_LT(luma(x, y), 110u) << col << "," << row;
      // Half a step both ways leads to the middle of a square, or to bare wood beyond the last
      // lines for (8, 9). This keeps a board that is dark all over from passing.
      EXPECT_GT(luma(x + c.stepX / 2, y + c.stepY / 2), 150u) << col << "," << row;
    }
  }
}

// Covers the files that the size tables leave out: the cursor, the dialog settings and button
// picture of the hall, then pellum's panel description.
TEST_F(HallSkin, TheCursorTheHallsFilesAndThePanelDescription) {
  Use("hall");
  auto resolved = platform::files::ResolvePath("Dravo\\Data\\BACK\\mouse.cur");
  ASSERT_TRUE(resolved && resolved->exists);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(platform::gfx::ReadFileBytes(resolved->linuxPath, bytes, error)) << error;
  platform::gfx::IconPicture cursor;
  ASSERT_TRUE(platform::gfx::DecodeIco(bytes, cursor, error)) << error;
  EXPECT_TRUE(cursor.cursor);
  EXPECT_EQ(cursor.pixels.Width(), 32);
  // The hotspot must lie on the drawn finger, which Cursor puts at x 4 to 9 and y 0 to 16; moving
  // the finger means moving the hotspot.
  EXPECT_EQ(cursor.hotspotX, 6);
  EXPECT_EQ(cursor.hotspotY, 2);
  EXPECT_GT(cursor.pixels.At(6, 2) >> 24, 128u);  // the fingertip is the hotspot

  // The default is 0, so a file or key that isn't found fails the comparison instead of passing
  // unnoticed.
  EXPECT_EQ(GetPrivateProfileIntA("ZIDDialog", "BackColor", 0, "common\\default.ini"), 0x3C3C24u);
  auto bmp = platform::files::ResolvePath("common\\button.bmp");
  ASSERT_TRUE(bmp && bmp->exists);
  platform::gfx::Surface looks;
  ASSERT_TRUE(platform::gfx::LoadImageFile(bmp->linuxPath, looks, error)) << error;
  // Four looks of 72 pixels.
  EXPECT_EQ(looks.Width(), 288);
  EXPECT_EQ(looks.Height(), 30);
  EXPECT_EQ(looks.At(0, 0) & 0xFFFFFF, 0xFF00FFu);  // the corner is the transparent colour

  Use("pellum");
  // Started after the change of tree, so the check at the end concerns the panel's loading and
  // drawing.
  platform::diag::ScopedCapture capture;
  // The order counts: the description is loaded first, then Create makes the sprite whose pixels
  // are read below.
  VWndBack_Ex2 back(&m_Graph);
  ASSERT_TRUE(back.Load("Dravo\\Data\\BACK\\back.txt"));
  EXPECT_TRUE(back.HasImage());
  EXPECT_EQ(back.Description().mode, vantor::BackMode::Tile);
  ASSERT_TRUE(back.Create(300, 200, VCOLOR_RGB, 1));
  // The two points lie 128 pixels apart both ways, so they are equal when the picture repeats at
  // that distance. The 300x200 panel is large enough to hold the second one.
  EXPECT_EQ(back.GetSprite()->Pixels().At(3, 3), back.GetSprite()->Pixels().At(131, 131));
  EXPECT_TRUE(capture.Lines("vantor").empty());
}

// Decodes each sound of both trees and holds its length between a lower bound, which rejects empty
// or clipped files, and a limit of its own.
TEST_F(HallSkin, EverySoundDecodesAndEffectsAreShort) {
  struct Case {
    const char* tree;
    const char* name;
    double maxSeconds;
  } cases[] = {
      {"hall", "select.wav", 0.2},  {"hall", "go.wav", 0.2},     {"hall", "eat.wav", 0.3},
      {"hall", "dead.wav", 0.6},    {"hall", "Begin.wav", 1.0},  {"hall", "jiang.wav", 1.0},
      {"pellum", "select.wav", 0.2}, {"pellum", "go.wav", 0.2},  {"pellum", "eat.wav", 0.3},
      {"pellum", "dead.wav", 0.6},  {"pellum", "Begin.wav", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " " + c.name);
    Use(c.tree);
    auto resolved = platform::files::ResolvePath(std::string("Dravo\\Data\\SOUND\\") + c.name);
    ASSERT_TRUE(resolved && resolved->exists);
    std::string error;
    auto sample = platform::audio::LoadSoundFile(resolved->linuxPath, error);
    ASSERT_TRUE(sample) << error;
    // The samples of all channels are counted together, hence the division by channels: 44100
    // samples in 2 channels at a rate of 22050 last 1 second.
    const double seconds = static_cast<double>(sample->pcm.size()) / sample->channels / sample->rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LE(seconds, c.maxSeconds);
  }
  Use("pellum");
  // The hall alone has this sound. The resolver is expected to return a path marked as not
  // existing, since its result is used here without a check.
  EXPECT_FALSE(platform::files::ResolvePath("Dravo\\Data\\SOUND\\jiang.wav")->exists);
}

}  // namespace
