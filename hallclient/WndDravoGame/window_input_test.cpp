// Click-to-move on the real window of both builds: selecting, reselecting, an invalid target,
// a valid move with the exact bytes it sends; clicks that must do nothing (a watcher, the
// opponent's turn, an undo under way, the rules not settled); the turned board of the black
// side; the facing-kings question; the blink; right clicks; the cursor over the board, and
// destroyed once however the window ends.
#include <gtest/gtest.h>

#include "engines/vantor/v_wnd_button.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "platform/diag/diag_capture.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/testing/message_box_script.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace hallclient::wnd::testing {
namespace {

using Bytes = std::vector<uint8_t>;

class WindowInput : public ::testing::TestWithParam<Build> {
 protected:
  uint8_t TypeByte() const { return GetParam() == Build::Hall ? 0x52 : 0x4E; }
  Bytes Move(uint8_t fx, uint8_t fy, uint8_t tx, uint8_t ty) const { return {8, 0, TypeByte(), 16, fx, fy, tx, ty}; }
};

TEST_P(WindowInput, SelectReselectInvalidTargetThenAValidMove) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  t.Advance(3000);  // the opening sound has ended (a sound never cuts into one that plays)
  struct Step {
    int x, y;              // square clicked
    const char* sound;     // played by the click ("" none)
    std::vector<Bytes> sent;
  } steps[] = {
      {7, 7, "select.wav", {}},               // own cannon
      {1, 7, "select.wav", {}},               // the other cannon: the selection moves
      {2, 5, "", {}},                          // no cannon move: nothing, the selection stays
      {4, 4, "", {}},                          // an empty square off its lines
      {4, 7, "", {Move(1, 7, 4, 7)}},          // 炮八平五
      {4, 7, "", {}},                          // the opponent's turn now: nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    t.ClearSounds();
    const size_t mark = t.SentCount();
    t.ClickSquare(s.x, s.y);
    t.Advance(1000);  // the click's sound has ended before the next click
    EXPECT_EQ(t.SentSince(mark), s.sent);
    const auto sounds = t.Sounds();
    EXPECT_EQ(sounds.empty() ? std::string() : sounds.front(), s.sound);
  }
  // The move shows at once: the cannon stands on (4, 7) and its notation heads the list.
  EXPECT_EQ(t.ListRows().size(), 0u);  // the list follows the server's refresh, not the click
  t.Relay(7, 0, 6, 2);                 // the opponent answers; the refresh fills the list
  ASSERT_EQ(t.ListRows().size(), 2u);
  EXPECT_EQ(t.ListRows()[0], "红   1 - 炮八平五");
  EXPECT_EQ(t.ListRows()[1], "黑   1 - 马８进７");
}

TEST_P(WindowInput, ClicksThatDoNothing) {
  struct Case {
    const char* what;
    bool watcher;
    uint8_t seat;
    bool undoPending;  // dravo-hall only
    bool unsettled;    // dravo-hall only: the rules are not agreed yet
  } cases[] = {
      {"a watcher", true, 1, false, false},
      {"the opponent's turn", false, 2, false, false},
      {"an undo under way", false, 1, true, false},
      {"rules not settled", false, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.undoPending || c.unsettled) && GetParam() != Build::Hall) continue;
    TableSetup setup{GetParam()};
    setup.watcher = c.watcher;
    setup.seat = c.seat;
    WindowTable t(setup);
    ASSERT_TRUE(t.Opened());
    if (c.unsettled) {
      // The game began; the red player has not set the rules yet.
      MessageWriter begin(t.F().mainType, DRAVO_MSG_GAMEBEGIN, 25);
      begin.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
      t.Server(begin.Data());
    } else {
      t.Begin();
    }
    if (c.undoPending) {
      // Two moves, then our undo request: the board waits for its answer.
      t.ClickSquare(7, 7);
      t.ClickSquare(4, 7);
      t.Relay(7, 0, 6, 2);
      ASSERT_TRUE(t.Enabled(103));
      platform::testing::MessageBoxScript boxes;
      boxes.Answer(IDOK);
      t.Press(103);
      ASSERT_EQ(t.Sent().back(), (Bytes{4, 0, 0x52, 48}));
    }
    t.Advance(3000);  // no sound plays that could swallow a select sound
    t.ClearSounds();
    const size_t mark = t.SentCount();
    t.ClickSquare(1, 7);
    t.Advance(1000);
    t.ClickSquare(1, 3);
    EXPECT_TRUE(t.SentSince(mark).empty());
    EXPECT_TRUE(t.Sounds().empty());
  }
}

TEST_P(WindowInput, TheBlackSideSeesTheBoardTurned) {
  TableSetup setup{GetParam()};
  setup.seat = 2;
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  t.Begin(1);
  t.Relay(7, 7, 4, 7);  // red's 炮二平五: black to move
  // Screen cell (0, 0) is board square (8, 9): red's rook, not ours: no selection.
  t.ClickCell(0, 0);
  EXPECT_TRUE(t.Sounds().empty() || t.Sounds().back() != "select.wav");
  // Black's knight on (7, 0) sits on screen cell (1, 9); it goes to (6, 2), cell (2, 7).
  const size_t mark = t.SentCount();
  t.ClickCell(1, 9);
  t.ClickCell(2, 7);
  EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{Move(7, 0, 6, 2)}));
}

// A move that leaves the kings facing is asked first (dravo-hall): declining takes it back,
// its notation too, keeps the turn and the selection; confirming sends it and passes the turn.
TEST_P(WindowInput, FacingKingsAreAskedFirst) {
  if (GetParam() != Build::Hall) GTEST_SKIP() << "dravo-pellum does not ask";
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  // The central file is cleared: red's pawn takes black's and, over the river, may step
  // aside; nothing then stands between the kings.
  auto red = [&](int fx, int fy, int tx, int ty) {
    t.ClickSquare(fx, fy);
    t.ClickSquare(tx, ty);
  };
  platform::testing::MessageBoxScript boxes;
  red(4, 6, 4, 5);
  t.Relay(4, 3, 4, 4);
  red(4, 5, 4, 4);
  t.Relay(0, 3, 0, 4);
  ASSERT_TRUE(boxes.Shown().empty());
  const size_t rowsBefore = t.ListRows().size();
  boxes.Answer(IDCANCEL);  // declined
  size_t mark = t.SentCount();
  red(4, 4, 3, 4);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, platform::text::Utf8ToGbk("对将,是否继续?"));
  EXPECT_TRUE(t.SentSince(mark).empty());
  // The selection stayed on the pawn: a click on another target asks again.
  boxes.Answer(IDOK);
  mark = t.SentCount();
  t.ClickSquare(5, 4);
  EXPECT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{Move(4, 4, 5, 4)}));
  // The turn passed: red's next click selects nothing.
  t.Advance(3000);
  t.ClearSounds();
  t.ClickSquare(0, 9);
  EXPECT_TRUE(t.Sounds().empty());
  // The list shows the declined move nowhere: one row for the sent move after the refresh.
  t.Relay(0, 4, 0, 5);
  EXPECT_EQ(t.ListRows().size(), rowsBefore + 2);
}

TEST_P(WindowInput, TheSelectedPieceBlinksAndRightClickDropsIt) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  t.ClickSquare(7, 7);
  // Find the phases in which the selected cannon is drawn, over one blink period.
  const Layout& l = t.L();
  const int x = l.origin.x + 7 * l.step.x, y = l.origin.y + 7 * l.step.y;
  auto cannonDrawn = [&] {
    for (const auto& r : t.DrawFrame()) {
      if (r.x == x && r.y == y && r.sprite.find("hess") != std::string::npos) return true;
    }
    return false;
  };
  int hidden = 0, shown = 0;
  for (int i = 0; i < 60; ++i) {
    t.Advance(GetParam() == Build::Hall ? 20 : 100);
    cannonDrawn() ? ++shown : ++hidden;
  }
  if (GetParam() == Build::Hall) {
    EXPECT_GT(hidden, 0);  // phases 128-254 hide it
  }
  EXPECT_GT(shown, 0);
  // A right click drops the selection: the cannon's target is no longer one.
  const CPoint p = t.CellCentre(7, 7);
  t.Sim().RightClick(p.x, p.y);
  const size_t mark = t.SentCount();
  t.ClickSquare(4, 7);
  EXPECT_TRUE(t.SentSince(mark).empty());
}

// dravo-hall: over an own piece, or over a target of the selected one, the table's cursor.
TEST_P(WindowInput, TheCursorShowsWhereAClickWouldAct) {
  if (GetParam() != Build::Hall) GTEST_SKIP() << "dravo-pellum keeps the host's cursor";
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  auto over = [&](int x, int y) {
    ::SetCursor(nullptr);
    const CPoint p = t.CellCentre(x, y);
    t.Sim().MouseMove(p.x, p.y);
    const platform::gfx::IconPicture* shape = platform::gfx::IconPictureOf(::GetCursor());
    return shape != nullptr && shape->cursor;
  };
  EXPECT_TRUE(over(7, 7));   // own cannon
  EXPECT_FALSE(over(7, 0));  // black's knight
  EXPECT_FALSE(over(4, 4));  // empty
  t.ClickSquare(7, 7);
  EXPECT_TRUE(over(4, 7));   // a target of the cannon
  EXPECT_FALSE(over(5, 5));  // not one
}

// dravo-hall: the table's cursor is released with the resources, which go three times at the
// end (the host, the window's destruction, the object's); it is destroyed once, and a second
// load of the resources makes a fresh one.
TEST_P(WindowInput, TheTableCursorIsDestroyedOnce) {
  if (GetParam() != Build::Hall) GTEST_SKIP() << "dravo-pellum loads no cursor";
  struct Case {
    const char* what;
    bool reload;       // the host releases the resources and loads them again first
    bool windowFirst;  // the window is destroyed before the host releases anything
  } cases[] = {
      {"the host's order: resources, window, object", false, false},
      {"resources loaded a second time", true, false},
      {"the window goes first", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowTable t({GetParam()});
    ASSERT_TRUE(t.Opened());
    t.Begin();
    auto overOwnCannon = [&] {
      ::SetCursor(nullptr);
      const CPoint p = t.CellCentre(7, 7);
      t.Sim().MouseMove(p.x, p.y);
      return ::GetCursor();
    };
    HCURSOR cursor = overOwnCannon();
    ASSERT_NE(platform::gfx::IconPictureOf(cursor), nullptr);
    platform::diag::ScopedCapture diag;
    if (c.reload) {
      ASSERT_TRUE(t.Sim().ReleaseRes());
      EXPECT_EQ(platform::gfx::IconPictureOf(cursor), nullptr);
      ASSERT_TRUE(t.Sim().LoadRes());
      cursor = overOwnCannon();
      EXPECT_NE(platform::gfx::IconPictureOf(cursor), nullptr) << "the cursor shown is a live one";
    }
    if (c.windowFirst) ::DestroyWindow(t.Window());
    t.Sim().Close();
    EXPECT_EQ(platform::gfx::IconPictureOf(cursor), nullptr);
    EXPECT_EQ(diag.Count("gfx", platform::diag::Level::Warn, "no live icon or cursor"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowInput, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing
