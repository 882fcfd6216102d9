// The board window's pixels: a piece copied through the key colour's mask (key pixels show the
// board), the last move's brackets, the countdown digit over the moved piece cut from the strip
// the board draws with; and pictures of the board in its four geometries, both orientations,
// and of a middle game, written to build/<preset>/test-work/tolvic/ for a person to look at.
#include <gtest/gtest.h>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "tolvic/testing/board_window_fixture.h"

namespace {

using platform::gfx::Surface;
using tolvic::BoardGeometry;
using tolvic::testing::SkinBitmap;

constexpr uint32_t kKey = 0xD6A54A;
constexpr uint32_t kMark = 0x3232C8;  // RGB(50, 50, 200)

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

class BoardPixels : public tolvic::testing::BoardWindowTest {
 protected:
  std::shared_ptr<Surface> Shown() { return platform::gfx::WindowSurface(m_Board->m_hWnd); }
  int PieceX(int file) const {
    const BoardGeometry& g = m_Board->Geometry();
    return g.originX + file * g.cellWidth + (g.cellWidth - g.pieceWidth) / 2;
  }
  int PieceY(int rank) const {
    const BoardGeometry& g = m_Board->Geometry();
    return g.originY + rank * g.cellHeight + (g.cellHeight - g.pieceHeight) / 2;
  }
  // Every pixel of the square: the strip's piece, or the board where the strip has the key.
  void ExpectPiece(int file, int rank, int strip, int kind) {
    const Surface pieces = SkinBitmap(strip);
    const Surface board = SkinBitmap(m_Board->Geometry().boardBitmap);
    const auto shown = Shown();
    const int w = m_Board->Geometry().pieceWidth;
    int keyPixels = 0;
    for (int y = 0; y < w; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t piece = Rgb(pieces.At(kind * w + x, y));
        const uint32_t under = Rgb(board.At(PieceX(file) + x, PieceY(rank) + y));
        const uint32_t want = piece == kKey ? under : piece;
        keyPixels += piece == kKey;
        ASSERT_EQ(Rgb(shown->At(PieceX(file) + x, PieceY(rank) + y)), want)
            << strip << " kind " << kind << " at " << x << "," << y;
      }
    }
    EXPECT_GT(keyPixels, w);  // the corners of the cell are key: the board shows there
  }
};

struct PieceCase {
  int width;
  bool oldBoard;
  int ownSide;
  int file, rank, strip, kind;
};

TEST_F(BoardPixels, PiecesThroughTheKeyMask) {
  const PieceCase cases[] = {
      {1024, false, 0, 1, 7, 485, 2},  // red cannon, new large
      {1024, false, 0, 4, 0, 486, 3},  // black king
      {1024, true, 1, 4, 9, 254, 3},   // black at the bottom, old large
      {800, false, 0, 0, 6, 492, 6},   // red pawn, new small
      {800, true, 0, 8, 3, 260, 6},    // black pawn, old small
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.strip);
    Open(c.width, c.oldBoard, c.ownSide);
    ExpectPiece(c.file, c.rank, c.strip, c.kind);
  }
}

TEST_F(BoardPixels, LastMoveBracketsAndTheirRemoval) {
  Open();
  Click(7, 7);
  Click(4, 7);
  const BoardGeometry& g = m_Board->Geometry();
  const auto shown = Shown();
  for (auto [file, rank] : {std::pair{7, 7}, std::pair{4, 7}}) {
    const int left = g.originX + file * g.cellWidth + 2, top = g.originY + rank * g.cellHeight + 2;
    const int right = g.originX + (file + 1) * g.cellWidth - 2;
    const int bottom = g.originY + (rank + 1) * g.cellHeight - 2;
    // A 2-pixel pen: each 6-pixel stroke covers 7 x 2 pixels from the corner inwards.
    for (int i = -1; i <= 5; ++i) {
      for (int t = -1; t <= 0; ++t) {
        EXPECT_EQ(Rgb(shown->At(left + i, top + t)), kMark) << file << " " << i << "," << t;
        EXPECT_EQ(Rgb(shown->At(left + t, top + i)), kMark);
        EXPECT_EQ(Rgb(shown->At(right - i - 1 + 0, top + t)), kMark);
        EXPECT_EQ(Rgb(shown->At(left + t, bottom - i - 1)), kMark);
      }
    }
    EXPECT_NE(Rgb(shown->At(left + 6, top)), kMark);
    EXPECT_NE(Rgb(shown->At(left, top + 6)), kMark);
    EXPECT_NE(Rgb(shown->At((left + right) / 2, top)), kMark);
  }
  // The next move clears them: the source squares show the board again.
  Click(7, 2);
  Click(4, 2);
  const Surface board = SkinBitmap(g.boardBitmap);
  const auto after = Shown();
  const int left = g.originX + 7 * g.cellWidth + 2, top = g.originY + 7 * g.cellHeight + 2;
  EXPECT_EQ(Rgb(after->At(left, top)), Rgb(board.At(left, top)));
  ExpectPiece(4, 7, 485, 2);
}

TEST_F(BoardPixels, ARefusedMoveDrawsTheSelectedPieceAgain) {
  Open();
  Click(1, 7);  // selected: the first blink step shows the square empty
  ASSERT_EQ(m_Board->BlinkShown(), 1);
  const Surface board = SkinBitmap(m_Board->Geometry().boardBitmap);
  const int cx = PieceX(1) + 25, cy = PieceY(7) + 25;
  EXPECT_EQ(Rgb(Shown()->At(cx, cy)), Rgb(board.At(cx, cy)));
  Click(2, 5);  // not a cannon's move
  EXPECT_FALSE(m_Board->HasSelection());
  ExpectPiece(1, 7, 485, 2);
}

struct DigitCase {
  int width;
  bool oldBoard;
  int strip;
};

TEST_F(BoardPixels, TheCountdownDigitSitsOnThePieceItWasCutFrom) {
  // 950 is a large screen (the 51-pixel pieces) for the digit as for the board.
  const DigitCase cases[] = {{950, false, 485}, {950, true, 255}, {800, false, 492}};
  for (const DigitCase& c : cases) {
    SCOPED_TRACE(c.width);
    Open(c.width, c.oldBoard);
    Click(7, 7);
    Click(4, 7);
    m_Board->ShowCountdownDigit(7);
    const BoardGeometry& g = m_Board->Geometry();
    const Surface strip = SkinBitmap(c.strip), digits = SkinBitmap(311);
    const int ox = (g.pieceWidth - 13) / 2, oy = (g.pieceHeight - 23) / 2;
    const int x0 = 4 * g.cellWidth + g.originX + ox, y0 = 7 * g.cellHeight + g.originY + oy;
    const auto shown = Shown();
    int ink = 0;
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 13; ++x) {
        const uint32_t glyph = Rgb(digits.At(7 * 13 + x, y));
        const uint32_t back = Rgb(strip.At(ox + 2 * g.pieceWidth + x, oy + y));
        ink += glyph != 0xFFFFFF;
        ASSERT_EQ(Rgb(shown->At(x0 + x, y0 + y)), glyph == 0xFFFFFF ? back : glyph)
            << x << "," << y;
      }
    }
    EXPECT_GT(ink, 10);
  }
  // Out of range: nothing drawn.
  const auto before = *Shown();
  m_Board->ShowCountdownDigit(10);
  m_Board->ShowCountdownDigit(-1);
  EXPECT_TRUE(*Shown() == before);
}

void Save(const Surface& s, const std::string& name) {
  std::string error;
  ASSERT_TRUE(platform::gfx::SavePngFile(tolvic::testing::TestPicturePath(name), s, error))
      << error;
}

TEST_F(BoardPixels, PicturesOfEveryGeometryAndAMiddleGame) {
  for (int width : {1024, 800}) {
    for (bool oldBoard : {false, true}) {
      for (int side : {0, 1}) {
        Open(width, oldBoard, side);
        Save(*Shown(), "board-" + std::string(width >= 900 ? "large" : "small") +
                           (oldBoard ? "-old" : "-new") + (side ? "-black" : "-red"));
      }
    }
  }
  // A middle game: a few moves, the last one bracketed, a piece selected (shown in its
  // hidden blink phase) and the countdown digit over the last moved piece.
  Open(1024, false, 0, tolvic::kModePlaying);
  Core().m_SideToMove = 0;
  Click(7, 7);
  Click(4, 7);
  m_Board->ApplyRemoteMove(Core().At(7, 0), 7, 0, 6, 2, 1);
  Click(7, 9);
  Click(6, 7);
  m_Board->ApplyRemoteMove(Core().At(1, 0), 1, 0, 2, 2, 1);
  m_Board->ShowCountdownDigit(8);
  Click(0, 9);  // the red rook, selected: its square blinks
  Save(*Shown(), "board-middle-game");
}

}  // namespace
