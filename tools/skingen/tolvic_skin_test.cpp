// The generated dravo-tolvic skin read back: every bitmap the client asks for by id at its
// size, the four looks of each image button alike in shape, the pieces, faces and marks on
// their transparent colours with no art pixel carrying one, boards whose grid lies where the
// board window puts its cells, the picture files, the icon and the sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/gfx/image_codec.h"

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;

// The set has to be generated before the tests run: they read finished files under
// DRAVO_SKIN_ROOT, a path the build passes in as a macro.
const std::string kRoot = std::string(DRAVO_SKIN_ROOT) + "/tolvic/";

// A file that can't be opened gives an empty vector rather than an error, and LoadBmp tests for
// that.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// A missing file and one that doesn't decode both come back as a default Surface, with the
// decoder's message dropped. Tests therefore check the size before they read pixels, and the face
// test uses the empty result to show that an id is absent.
Surface LoadBmp(const std::string& relative) {
  Surface out;
  std::string error;
  const std::vector<uint8_t> bytes = ReadBytes(kRoot + relative);
  if (bytes.empty() || !platform::gfx::DecodeBmp(bytes, out, error)) return Surface();
  return out;
}
Surface Bitmap(int id) { return LoadBmp("dravo-tolvic.res/bitmap/" + std::to_string(id) + ".bmp"); }
Surface Face(int id) { return LoadBmp("Res.dll/bitmap/" + std::to_string(id) + ".bmp"); }

// Drops alpha, so that pixels compare with keys written as plain 0xRRGGBB whatever alpha the
// decoder sets.
Argb Rgb(Argb c) { return c & 0x00FFFFFF; }
constexpr Argb kPieceKey = 0xD6A54A;  // RGB(214, 165, 74)

// Weighted brightness from 0 to 255 in whole numbers: white gives 255, pure red 299 * 255 / 1000 =
// 76.
int Luma(Argb c) {
  return static_cast<int>((299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF)) /
                          1000);
}

struct Sized {
  int id, width, height;
};

// Every bitmap of the resource module besides the image buttons.
const Sized kBitmaps[] = {
    {261, 452, 502}, {487, 488, 542}, {259, 390, 433}, {493, 390, 433},  {485, 357, 51},
    {486, 357, 51},  {255, 336, 48},  {254, 336, 48},  {492, 280, 40},   {488, 280, 40},
    {253, 280, 40},  {260, 280, 40},  {311, 143, 23},  {3000, 140, 110}, {3002, 22, 22},
    {164, 32, 32},   {430, 35, 20},   {268, 100, 100}, {369, 120, 30},   {440, 20, 20},
};

struct ButtonCase {
  int normal, hover, pressed, disabled, width, height;
};
// Each row goes by position, not by number: in {180, 178, 179, 177} the normal look is 180, hover
// 178, pressed 179 and disabled 177.
const ButtonCase kButtons[] = {
    {3003, 3004, 3005, 3006, 64, 25}, {3007, 3008, 3009, 3010, 64, 25},
    {3011, 3012, 3013, 3014, 64, 25}, {3015, 3016, 3017, 3018, 64, 25},
    {3019, 3020, 3021, 3022, 64, 25}, {3023, 3024, 3025, 3026, 64, 25},
    {3027, 3028, 3029, 3030, 64, 25}, {3031, 3032, 3033, 3034, 64, 25},
    {180, 178, 179, 177, 64, 25},     {360, 357, 358, 359, 22, 22},
    {229, 227, 228, 226, 22, 22},     {364, 361, 362, 363, 22, 22},
    {233, 231, 232, 230, 22, 22},     {472, 469, 470, 471, 22, 22},
    {421, 418, 419, 420, 68, 30},     {424, 425, 422, 423, 68, 30},
    {481, 479, 482, 480, 68, 30},     {444, 441, 442, 443, 68, 30},
    {448, 445, 446, 447, 68, 30},     {434, 431, 432, 433, 68, 30},
    {437, 438, 435, 436, 68, 30},     {452, 453, 450, 451, 52, 30},
    {456, 449, 454, 455, 52, 30},     {461, 462, 459, 460, 68, 30},
    {465, 458, 463, 464, 68, 30},
};

TEST(TolvicSkin, EveryBitmapIdAtItsSize) {
  for (const Sized& b : kBitmaps) {
    const Surface s = Bitmap(b.id);
    EXPECT_EQ(s.Width(), b.width) << b.id;
    EXPECT_EQ(s.Height(), b.height) << b.id;
  }
  std::set<int> ids;
  for (const ButtonCase& b : kButtons) {
    for (int id : {b.normal, b.hover, b.pressed, b.disabled}) {
      ids.insert(id);
      const Surface s = Bitmap(id);
      EXPECT_EQ(s.Width(), b.width) << id;
      EXPECT_EQ(s.Height(), b.height) << id;
    }
  }
  // 25 rows of four ids make 100; a smaller set means that an id stands in the table twice.
  EXPECT_EQ(ids.size(), 100u);
}

// The layout of a look: which pixels are darker than the look's own mean.
std::vector<bool> Shape(const Surface& s) {
  long sum = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) sum += Luma(s.At(x, y));
  }
  // The max keeps an empty surface from dividing by zero. Such a look yields an empty vector,
  // which Agreement scores 0, so the comparison fails instead of crashing.
  const long mean = sum / std::max(1, s.Width() * s.Height());
  std::vector<bool> out;
  for (int y = 0; y < s.Height(); ++y) {
    // Measuring against the look's own mean lets a look that is lighter or darker as a whole keep
    // the same shape.
    for (int x = 0; x < s.Width(); ++x) out.push_back(Luma(s.At(x, y)) < mean);
  }
  return out;
}

// Share of pixels on the same side of their means. A 64 x 25 look has 1600 pixels, so a score
// above 0.85 needs more than 1360 of them to agree.
double Agreement(const std::vector<bool>& a, const std::vector<bool>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
  return static_cast<double>(same) / static_cast<double>(a.size());
}

TEST(TolvicSkin, ButtonLooksOfASetAreAlikeAndDistinct) {
  for (const ButtonCase& b : kButtons) {
    const Surface looks[4] = {Bitmap(b.normal), Bitmap(b.hover), Bitmap(b.pressed),
                              Bitmap(b.disabled)};
    for (int i = 0; i < 4; ++i) {
      for (int j = i + 1; j < 4; ++j)
        EXPECT_FALSE(looks[i] == looks[j]) << b.normal << " " << i << j;
    }
    // Hover and disabled are the normal look recoloured: same frame, same label.
    EXPECT_GT(Agreement(Shape(looks[0]), Shape(looks[1])), 0.85) << b.normal;
    // The disabled look may stray a little further than hover. The pressed look isn't compared in
    // shape at all; here it just has to differ from the other three.
    EXPECT_GT(Agreement(Shape(looks[0]), Shape(looks[3])), 0.80) << b.normal;
    // The disabled look is grey.
    const Argb mid = looks[3].At(b.width / 4, b.height / 2);
    const int r = (mid >> 16) & 0xFF, g = (mid >> 8) & 0xFF, bl = mid & 0xFF;
    // Grey is judged at one point, a quarter across and halfway down, (16, 12) on a 64 x 25
    // button. Channels of 130, 125 and 120 spread by 10 and pass.
    EXPECT_LT(std::max({r, g, bl}) - std::min({r, g, bl}), 16) << b.disabled;
  }
  // Sets of one size are told apart by their labels (the two shared sets excepted).
  EXPECT_FALSE(Bitmap(3003) == Bitmap(3007));
  EXPECT_FALSE(Bitmap(444) == Bitmap(448));
  EXPECT_FALSE(Bitmap(434) == Bitmap(444));
}

struct StripCase {
  int id, piece;
  bool red;
};
const StripCase kStrips[] = {{485, 51, true}, {486, 51, false}, {255, 48, true}, {254, 48, false},
                             {492, 40, true}, {488, 40, false}, {253, 40, true}, {260, 40, false}};

TEST(TolvicSkin, PiecesSitOnTheKeyAndNeverCarryIt) {
  for (const StripCase& c : kStrips) {
    const Surface s = Bitmap(c.id);
    // An assert, because the loops below read columns up to 7 * piece - 1.
    ASSERT_EQ(s.Width(), 7 * c.piece) << c.id;
    std::vector<Surface> cells;
    for (int kind = 0; kind < 7; ++kind) {
      const int x0 = kind * c.piece;
      const float centre = c.piece / 2.0f;
      int redInk = 0;
      for (int y = 0; y < c.piece; ++y) {
        for (int x = 0; x < c.piece; ++x) {
          const Argb p = Rgb(s.At(x0 + x, y));
          // Distance from the pixel's middle to the cell's centre. For a 51 pixel cell the disc's
          // radius is 24.5: pixels nearer than 23 must be art, those beyond 26 must be key, and
          // the band between is left open for the edge.
          const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
          if (d < centre - 2.5f) {
            EXPECT_NE(p, kPieceKey) << c.id << " kind " << kind << " " << x << "," << y;
          }
          if (d > centre + 0.5f) {
            EXPECT_EQ(p, kPieceKey) << c.id << " kind " << kind << " " << x << "," << y;
          }
          const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
          // The red ink 0xB81C14 (red 184, green 28) counts. The key colour doesn't, since its
          // green is 165, nor does the dark rim, whose red is 60.
          if (r > 150 && g < 60) ++redInk;
        }
      }
      // Red pieces carry red ink; black ones none.
      if (c.red) {
        EXPECT_GT(redInk, c.piece) << c.id << " kind " << kind;
      } else {
        EXPECT_EQ(redInk, 0) << c.id << " kind " << kind;
      }
      Surface cell(c.piece, c.piece);
      // The source rectangle is given by its edges, left, top, right, bottom, not by width and
      // height.
      cell.CopyFrom(s, {x0, 0, x0 + c.piece, c.piece}, 0, 0);
      // Comparing with all earlier cells of the strip catches two kinds drawn with the same
      // picture.
      for (const Surface& other : cells) EXPECT_FALSE(other == cell) << c.id << " kind " << kind;
      cells.push_back(cell);
    }
  }
}

TEST(TolvicSkin, FacesAreSmallAvatarsOnTheirKey) {
  constexpr Argb kFaceKey = 0x008080;
  // The ids just outside the range must have no file, so the module holds faces 102 to 201 and
  // neither neighbour.
  EXPECT_TRUE(Face(101).Empty());
  EXPECT_TRUE(Face(202).Empty());
  // Starts empty, so face 102 passes its comparison; after that each face is compared with the one
  // before it.
  Surface previous;
  for (int id = 102; id <= 201; ++id) {
    const Surface f = Face(id);
    ASSERT_EQ(f.Width(), 32) << id;
    ASSERT_EQ(f.Height(), 32) << id;
    EXPECT_EQ(Rgb(f.At(0, 0)), kFaceKey) << id;
    EXPECT_EQ(Rgb(f.At(31, 31)), kFaceKey) << id;
    // The outer two pixels are skipped, as the key may show there; inside them no pixel may carry
    // it.
    for (int y = 2; y < 30; ++y) {
      for (int x = 2; x < 30; ++x)
        EXPECT_NE(Rgb(f.At(x, y)), kFaceKey) << id << " " << x << "," << y;
    }
    EXPECT_FALSE(f == previous) << id;
    previous = f;
  }
}

struct MarkCase {
  const char* path;
  int width, height;
  Argb key;
};

TEST(TolvicSkin, MarksOnTheirOwnKeys) {
  const MarkCase marks[] = {
      {"dravo-tolvic.res/bitmap/3002.bmp", 22, 22, 0xFF00FF},
      {"dravo-tolvic.res/bitmap/164.bmp", 32, 32, 0xFEFEFE},
      {"Dravo/Dravo_img/newredturn.bmp", 32, 32, 0x925A39},
      {"Dravo/Dravo_img/newblackturn.bmp", 32, 32, 0x925A39},
  };
  for (const MarkCase& m : marks) {
    const Surface s = LoadBmp(m.path);
    ASSERT_EQ(s.Width(), m.width) << m.path;
    ASSERT_EQ(s.Height(), m.height) << m.path;
    EXPECT_EQ(Rgb(s.At(0, 0)), m.key) << m.path;
    EXPECT_EQ(Rgb(s.At(m.width - 1, 0)), m.key) << m.path;
    // Just the middle half must be free of the key: 8 to 23 of 32 pixels, 5 to 15 of 22.
    for (int y = m.height / 4; y < m.height * 3 / 4; ++y) {
      for (int x = m.width / 4; x < m.width * 3 / 4; ++x)
        EXPECT_NE(Rgb(s.At(x, y)), m.key) << m.path << " " << x << "," << y;
    }
  }
}

TEST(TolvicSkin, DigitsAreDarkGlyphsOnWhite) {
  const Surface s = Bitmap(311);
  // Eleven glyphs side by side, each in a cell 13 wide and 23 high.
  ASSERT_EQ(s.Width(), 11 * 13);
  std::vector<Surface> glyphs;
  for (int g = 0; g < 11; ++g) {
    int ink = 0, other = 0;
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 13; ++x) {
        const Argb p = Rgb(s.At(g * 13 + x, y));
        // White counts as background; every other pixel has to be dark, with a luma below 80, or
        // it lands in `other` and fails the glyph.
        if (p == 0xFFFFFF) continue;
        (Luma(p) < 80 ? ink : other)++;
      }
    }
    EXPECT_GT(ink, 6) << g;
    EXPECT_EQ(other, 0) << "glyph " << g << " has grey edges that would show";
    // A glyph keeps to its own cell: the cell's edge columns stay white.
    for (int y = 0; y < 23; ++y) EXPECT_EQ(Rgb(s.At(g * 13, y)), 0xFFFFFFu) << g;
    Surface cell(13, 23);
    cell.CopyFrom(s, {g * 13, 0, g * 13 + 13, 23}, 0, 0);
    for (const Surface& o : glyphs) EXPECT_FALSE(o == cell) << g;
    glyphs.push_back(cell);
  }
}

// The origin is the top left corner of the first cell, not the first grid point, which lies half a
// cell further in.
struct BoardCase {
  int id, originX, originY, cell;
};

TEST(TolvicSkin, BoardGridRunsThroughTheCellCentres) {
  const BoardCase boards[] = {
      {261, 9, 9, 48}, {487, 10, 12, 51}, {259, 14, 17, 40}, {493, 12, 16, 40}};
  for (const BoardCase& b : boards) {
    const Surface s = Bitmap(b.id);
    for (int file = 0; file < 9; ++file) {
      for (int rank = 0; rank < 10; ++rank) {
        // On board 261 the first point is 9 + 24 = 33 and the last file's is 9 + 8 * 48 + 24 =
        // 417. An odd cell rounds down: 51 / 2 = 25.
        const int cx = b.originX + file * b.cell + b.cell / 2;
        const int cy = b.originY + rank * b.cell + b.cell / 2;
        // The point lies on a rank line: darker than the wood around it (the lightest of four
        // points off every line, diagonal and text).
        int line = 255, wood = 0;
        // The darkest of three rows is taken, so a line one pixel above or below the computed
        // centre still counts.
        for (int dy = -1; dy <= 1; ++dy) line = std::min(line, Luma(s.At(cx, cy + dy)));
        // With a cell of 48 the points lie 16 pixels to the side and 9 up or down, inside the
        // cell. Taking the lightest lets dark grain spoil some of them without failing the board.
        for (int sx : {-1, 1}) {
          for (int sy : {-1, 1})
            wood = std::max(wood, Luma(s.At(cx + sx * b.cell / 3, cy + sy * b.cell / 5)));
        }
        EXPECT_LT(line + 40, wood) << b.id << " " << file << "," << rank;
      }
    }
  }
}

TEST(TolvicSkin, PictureFilesIconAndSounds) {
  // Here id is an index into names, not a bitmap id.
  const Sized files[] = {{0, 1024, 768}, {1, 140, 117}, {2, 120, 22}};
  const char* names[] = {"bg1024.bmp", "info.bmp", "playback.bmp"};
  for (const Sized& f : files) {
    const Surface s = LoadBmp(std::string("Dravo/Dravo_img/") + names[f.id]);
    EXPECT_EQ(s.Width(), f.width) << names[f.id];
    EXPECT_EQ(s.Height(), f.height) << names[f.id];
  }
  // The icon: an ICO holding 32 x 32 and 16 x 16.
  const std::vector<uint8_t> ico = ReadBytes(kRoot + "dravo-tolvic.res/icon/128.ico");
  // Room for the 6 byte header and two 16 byte directory entries, so the reads below stay in
  // bounds.
  ASSERT_GE(ico.size(), 6u + 2 * 16u);
  // Byte 2 is the type (1 for an icon) and byte 4 the picture count. Bytes 6 and 22 are the widths
  // of the two entries, so the order, 32 before 16, matters too.
  EXPECT_EQ(ico[2], 1);
  EXPECT_EQ(ico[4], 2);
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[6 + 16], 16);

  // The capital in Choose.wav matters where file names are case sensitive.
  std::vector<std::string> sounds = {"Choose.wav", "move.wav", "eat.wav", "check.wav"};
  for (int n = 0; n <= 10; ++n) sounds.push_back(std::to_string(n) + ".wav");
  for (const std::string& name : sounds) {
    platform::audio::Sample sample;
    std::string error;
    ASSERT_TRUE(platform::audio::DecodeWav(ReadBytes(kRoot + "Dravo/Sound/" + name), sample, error))
        << name << ": " << error;
    EXPECT_EQ(sample.channels, 1) << name;
    EXPECT_EQ(sample.rate, 22050) << name;
    // 1000 frames at 22050 Hz are about 45 ms; the shortest sound, Choose.wav at 0.07 s, has
    // roughly 1540.
    EXPECT_GT(sample.Frames(), 1000u) << name;
  }
}

}  // namespace
