// The table view as the people at the table meet it: which commands carry the time of the
// move, the clocks while the host has paused play, the turn mark, what a watcher's table
// shows after a reset, and the referee's verdict.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/ui_driver.h"
#include "tolvic/testing/skin_resources.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_test_fixture.h"

namespace tolvic {
namespace {

using testing::Gbk;

// The wide layout: the own and the opponent's place (the top-left corner of a face), and the
// own clock panel.
constexpr POINT kOwnPlace{35, 409}, kOpponentPlace{35, 71};
constexpr POINT kOwnPanel{25, 471};

platform::gfx::Surface SkinBitmap(const std::string& file) {
  platform::gfx::Surface s;
  std::vector<uint8_t> bytes;
  std::string error;
  if (platform::gfx::ReadFileBytes(testing::SkinFolder() + "/" + file, bytes, error))
    platform::gfx::DecodeBmp(bytes, s, error);
  return s;
}

class ViewTableTest : public testing::ViewTest {
 protected:
  platform::gfx::Surface Shown() {
    ::RedrawWindow(view_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    auto surface = platform::gfx::WindowSurface(view_->m_hWnd);
    return surface ? *surface : platform::gfx::Surface();
  }
  // Whether `picture` stands at `at` on the view, its pixels of colour `key` left out (at
  // least one pixel must be its own).
  static bool Shows(const platform::gfx::Surface& view, const platform::gfx::Surface& picture, POINT at,
                    uint32_t key) {
    int own = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const uint32_t p = picture.At(x, y) & 0xFFFFFF;
        if (p == key) continue;
        ++own;
        if ((view.At(at.x + x, at.y + y) & 0xFFFFFF) != p) return false;
      }
    }
    return own > 0;
  }
  size_t Sounds() { return log_.Count("IGameHost::PlaySound"); }
  size_t Sent(int command) {
    size_t n = 0;
    for (int c : server_.SiteCommands()) n += c == command;
    return n;
  }
};

TEST_F(ViewTableTest, OnlyAMoveReportCarriesTheTimeSinceTheTurnStarted) {
  struct Case {
    const char* what;
    int command;
    std::vector<uint8_t> data;
    bool timed;  // 4 bytes of milliseconds appended and the turn restarted
  } cases[] = {
      {"a move report", kLinkMove, {1, 0, 7, 7, 4, 7}, true},
      {"the own king lost", kLinkMove, {4}, false},
      {"a data error", kLinkMove, {10}, false},
      {"an error text starting with 1", kLinkErrorText, {1, 'x', 0}, false},
      {"ready", kLinkReady, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comeback({});
    server_.Clear();
    const uint32_t turnStart = view_->State().turnStart;
    platform::clock::Advance(3250);
    view_->SendLinkCmd(c.command, c.data.empty() ? nullptr : c.data.data(), static_cast<int>(c.data.size()));
    ASSERT_EQ(server_.Frames().size(), 1u);
    const auto& frame = server_.Frames()[0];
    EXPECT_EQ(frame.command, c.command);
    EXPECT_EQ(frame.bytes.size(), 2 + c.data.size() + (c.timed ? 4 : 0));  // after the chain's word
    if (c.timed) {
      ASSERT_TRUE(frame.understood) << frame.refusal;
      EXPECT_EQ(frame.read.elapsedMs, 3250u);
      EXPECT_EQ(view_->State().turnStart, turnStart + 3250);
    } else {
      EXPECT_EQ(view_->State().turnStart, turnStart);
    }
  }
}

TEST_F(ViewTableTest, TheClocksStandStillWhilePlayIsPaused) {
  Comeback({});  // red, the own side, to move with a 60-second step
  log_.Clear();
  server_.Clear();
  EXPECT_EQ(view_->OnPlayPaused(0, &red_), E_NOTIMPL);
  EXPECT_TRUE(view_->Board().InputLocked());
  platform::clock::Advance(120000);
  EXPECT_EQ(Sounds(), 0u);
  EXPECT_EQ(Sent(kSiteTimeUp), 0u);
  // Resumed, the turn starts again: a whole step, its last ten seconds sounded, then time up.
  EXPECT_EQ(view_->OnPlayResumed(0, &red_), S_OK);
  EXPECT_FALSE(view_->Board().InputLocked());
  platform::clock::Advance(49000);
  EXPECT_EQ(Sounds(), 0u);
  platform::clock::Advance(11000);
  EXPECT_EQ(Sounds(), 11u);  // 10.wav ... 0.wav
  EXPECT_EQ(Sent(kSiteTimeUp), 0u);
  platform::clock::Advance(1000);
  EXPECT_EQ(Sent(kSiteTimeUp), 1u);
}

TEST_F(ViewTableTest, TheTurnMarkShowsOnlyWithTwoPlayersInTheGame) {
  const platform::gfx::Surface red = SkinBitmap("Dravo/Dravo_img/newredturn.bmp");
  const platform::gfx::Surface black = SkinBitmap("Dravo/Dravo_img/newblackturn.bmp");
  ASSERT_FALSE(red.Empty());
  ASSERT_FALSE(black.Empty());
  constexpr uint32_t kKey = 0x925A39;  // COLORREF 0x395A92 as a pixel
  struct Case {
    int redState, blackState;
    int sideToMove;
    int mark;  // 0 none, 1 at the own place, 2 at the opponent's
  } cases[] = {
      {kStatePlaying, kStatePlaying, 0, 1}, {kStatePlaying, kStatePlaying, 1, 2},
      {kStateReady, kStateReady, 0, 1},     {kStateDisconnected, kStatePlaying, 1, 2},
      {kStatePlaying, kStateSeated, 0, 0},  {kStateSeated, kStateSeated, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.redState) + "/" + std::to_string(c.blackState) + ", side " +
                 std::to_string(c.sideToMove));
    red_.Info().state = c.redState;
    black_.Info().state = c.blackState;
    view_->Board().Core().m_SideToMove = c.sideToMove;
    const platform::gfx::Surface shown = Shown();
    const platform::gfx::Surface& mark = c.sideToMove == 1 ? black : red;
    EXPECT_EQ(Shows(shown, mark, {kOwnPlace.x + 70, kOwnPlace.y}, kKey), c.mark == 1);
    EXPECT_EQ(Shows(shown, mark, {kOpponentPlace.x + 70, kOpponentPlace.y}, kKey), c.mark == 2);
  }
}

TEST_F(ViewTableTest, AWatchersTableIsClearedAndItsPanelsLoadedAtAReset) {
  red_.Info().face = 5;
  ASSERT_EQ(view_->PlayerChanged(0, kStatePlaying, &red_), S_OK);
  ASSERT_EQ(view_->PlayerChanged(1, kStatePlaying, &black_), S_OK);
  Comeback({});  // the clocks drawn on the panels
  const platform::gfx::Surface info = SkinBitmap("Dravo/Dravo_img/info.bmp");
  ASSERT_FALSE(info.Empty());
  EXPECT_FALSE(Shows(Shown(), info, kOwnPanel, 0xFFFFFFFF));
  EXPECT_EQ(platform::testing::ControlText(view_->m_hWnd, kOwnNameLabel), Gbk("红方"));

  SetSelf(&watcher_);  // a watcher's table is reset
  const platform::gfx::Surface shown = Shown();
  EXPECT_TRUE(Shows(shown, info, kOwnPanel, 0xFFFFFFFF));
  EXPECT_EQ(platform::testing::ControlText(view_->m_hWnd, kOwnNameLabel), "");
  EXPECT_EQ(platform::testing::ControlText(view_->m_hWnd, kOpponentNameLabel), "");
  EXPECT_EQ(shown.At(kOwnPlace.x + 16, kOwnPlace.y + 16) & 0xFFFFFF, 0xB1BA90u);  // the plain face
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(view_->m_hWnd, kRulesButton)));
}

TEST_F(ViewTableTest, OnlyAWatcherWithTheRefereesRightGivesAVerdict) {
  struct Case {
    sim::SimPlayer* self;
    int rights;
    bool button;
  } cases[] = {
      {&watcher_, 0x800, true}, {&watcher_, 0x400, false}, {&red_, 0x800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rights) + (c.self == &red_ ? " playing" : " watching"));
    c.self->Info().rights = c.rights;
    SetSelf(c.self);
    ASSERT_EQ(view_->PlayerChanged(1, kStatePlaying, &black_), S_OK);
    server_.Clear();
    HWND button = ::GetDlgItem(view_->m_hWnd, kRefereeButton);
    EXPECT_EQ(::IsWindowVisible(button) && ::IsWindowEnabled(button), c.button);
    EXPECT_EQ(platform::testing::ClickControl(view_->m_hWnd, kRefereeButton), c.button);
    view_->SendMessage(WM_COMMAND, kRefereeButton, 0);  // even so, only the referee is heard
    const size_t verdicts = c.button ? 2 : 0;
    ASSERT_EQ(server_.SiteCmds().size(), verdicts);
    for (const auto& sent : server_.SiteCmds()) {
      EXPECT_EQ(sent.command, kSiteRefereeVerdict);
      EXPECT_EQ(sent.data, std::vector<uint8_t>{2});  // the dialog opens on a draw
    }
    c.self->Info().rights = 0;
  }
}

}  // namespace
}  // namespace tolvic
