// The table view where the plain reading would break: a face the faces module lacks, a
// window painted before the host has said who sits where, a move report too long for its
// buffer, a result without both players, a practice game after a played one, the result
// text from one game to the next, the counters, the clock faces beyond an hour, the settings'
// change of board style, what the view gives back when it goes, and a host folder without the
// faces module.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "hosts/tolvic/library/registry_int.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/registry/registry_store.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/mouse_input.h"
#include "platform/testing/ui_driver.h"
#include "platform/win/maximized_size.h"
#include "tolvic/testing/skin_resources.h"
#include "tolvic/view/digit_clock.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_test_fixture.h"

namespace tolvic {
namespace {

using testing::Gbk;

class ViewMendsTest : public testing::ViewTest {
 protected:
  uint32_t PixelAt(int x, int y) {
    ::RedrawWindow(view_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    auto surface = platform::gfx::WindowSurface(view_->m_hWnd);
    return surface ? surface->At(x, y) & 0xFFFFFF : 0;
  }
  std::string LabelText(int id) { return platform::testing::ControlText(view_->m_hWnd, id); }
};

TEST_F(ViewMendsTest, FacesFromTheFacesModuleAndAPlainOneForAFaceItLacks) {
  // The own place in the wide layout is (35, 409); faces are drawn with 0x808000 left out.
  const platform::gfx::Surface face107 = [] {
    platform::gfx::Surface s;
    std::vector<uint8_t> bytes;
    std::string error;
    if (platform::gfx::ReadFileBytes(testing::SkinFolder() + "/Res.dll/bitmap/107.bmp", bytes, error))
      platform::gfx::DecodeBmp(bytes, s, error);
    return s;
  }();
  ASSERT_FALSE(face107.Empty());
  struct Case {
    int face;
    bool fromModule;
  } cases[] = {{5, true}, {999, false}, {-1, false}, {0x7FFFFFFF, false}};
  for (const Case& c : cases) {
    red_.Info().face = c.face;
    ASSERT_EQ(view_->PlayerChanged(0, kStateSeated, &red_), S_OK);
    const uint32_t shown = PixelAt(35 + 16, 409 + 16);
    if (c.fromModule) {
      EXPECT_EQ(shown, face107.At(16, 16) & 0xFFFFFF) << c.face;
    } else {
      // COLORREF 0x90BAB1 is the pixel 0xB1BA90.
      EXPECT_EQ(shown, 0xB1BA90u) << c.face;
    }
  }
}

TEST_F(ViewMendsTest, AViewWithoutItsSitePaintsAndRefusesWhatNeedsThePlayers) {
  CGameView* bare = new CGameView();
  const RECT rect{0, 0, 710, 716};
  ASSERT_TRUE(bare->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect,
                           CWnd::FromHandle(window_.Handle()), 0));
  bare->SendMessage(WM_INITIALUPDATE, 0, 0);
  ::RedrawWindow(bare->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(bare->PlayerChanged(0, kStateReady, &red_), E_FAIL);  // no self yet
  EXPECT_EQ(bare->OnGameStarted(), E_FAIL);
  bare->DestroyWindow();
}

TEST_F(ViewMendsTest, AMoveReportLongerThanItsBufferIsNotSent) {
  Comeback({});
  server_.Clear();
  std::vector<uint8_t> report(1020, 0);
  report[0] = 1;
  view_->SendLinkCmd(kLinkMove, report.data(), 1020);
  ASSERT_EQ(server_.Frames().size(), 1u);
  EXPECT_EQ(server_.Frames()[0].bytes.size(), 2u + 1024u);
  report.push_back(0);
  view_->SendLinkCmd(kLinkMove, report.data(), 1021);
  EXPECT_EQ(server_.Frames().size(), 1u);
}

TEST_F(ViewMendsTest, AResultWithoutBothPlayersStillEndsTheGameOnTheBoard) {
  Comeback({{0, 7, 7, 4, 7}});
  table_.Seat(1, nullptr);  // black has gone
  const std::vector<uint8_t> result = WriteGameResult(GameResult{});
  EXPECT_EQ(view_->GameOver(result.data(), static_cast<int>(result.size())), E_FAIL);
  EXPECT_EQ(view_->Board().Core().m_PlayMode, kModeGameOver);
  EXPECT_EQ(view_->State().clockTimer, 0u);
}

TEST_F(ViewMendsTest, APracticeGameAfterAPlayedOneTakesClicks) {
  Comeback({});
  view_->Board().Core().m_PlayMode = kModeGameOver;  // the game is over, the table stopped
  view_->OnGameStopped();
  view_->OnGameAborted();
  ASSERT_TRUE(platform::testing::ClickControl(view_->m_hWnd, kStartButton));
  EXPECT_EQ(view_->Board().Core().m_PlayMode, kModeFree);
  // Black's moves are the player's too now.
  EXPECT_EQ(view_->Board().Core().MakeLocalMove(7, 7, 4, 7), 1);
  EXPECT_EQ(view_->Board().Core().MakeLocalMove(7, 0, 6, 2), 1);
}

TEST_F(ViewMendsTest, TheResultTextStartsEveryGameAtItsDefault) {
  platform::testing::ModalScript dialogs;
  dialogs.ClickButton(416, IDOK);
  dialogs.ClickButton(328, IDCANCEL);
  Comeback({{0, 7, 7, 4, 7}});
  const std::vector<uint8_t> result = WriteGameResult(GameResult{});
  ASSERT_EQ(view_->GameOver(result.data(), static_cast<int>(result.size())), S_OK);
  EXPECT_NE(view_->State().resultText.find(Gbk("不记分")), std::string::npos);
  EXPECT_EQ(view_->OnGameStarted(), S_OK);
  EXPECT_EQ(view_->State().resultText, Gbk("对方离开了!"));
}

TEST_F(ViewMendsTest, TheCountersSayWhatTheyCount) {
  struct Case {
    int kind;
    std::string text;
    COLORREF colour;
  } cases[] = {
      {0, Gbk("无吃子步数: 7"), 0},
      {1, Gbk("  长将步数: 7"), 0x0000FF},
      {2, Gbk("  长捉步数: 7"), 0x0000FF},
      {3, Gbk("无吃子步数: 7"), 0},
  };
  for (const Case& c : cases) {
    view_->ShowCounters(12, 7, c.kind);
    EXPECT_EQ(LabelText(kPliesLabel), Gbk("    总步数: 12"));
    EXPECT_EQ(LabelText(kCounterLabel), c.text) << c.kind;
  }
}

TEST_F(ViewMendsTest, AClockShowsMinutesModuloAnHour) {
  CDigitClock a, b, c;
  for (CDigitClock* clock : {&a, &b, &c}) clock->Create(testing::SkinResourceModule(), 65, 23);
  a.ShowSeconds(30 * 60);
  b.ShowSeconds(90 * 60);  // an hour and a half: the face has no hours
  c.ShowSeconds(29 * 60);
  EXPECT_EQ(a.Face().GetPixel(20, 12), b.Face().GetPixel(20, 12));
  bool differs = false;
  for (int x = 0; x < 65 && !differs; ++x) {
    for (int y = 0; y < 23 && !differs; ++y) differs = a.Face().GetPixel(x, y) != c.Face().GetPixel(x, y);
  }
  EXPECT_TRUE(differs);
}

TEST_F(ViewMendsTest, TheSettingsChangeOfBoardStylePlacesTheBoardAgain) {
  RECT before{};
  ::GetWindowRect(view_->Board().m_hWnd, &before);
  EXPECT_EQ(before.right - before.left, 488);
  platform::testing::ModalScript dialogs;
  dialogs.Answer(170, [](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, 1140), BM_SETCHECK, BST_UNCHECKED, 0);  // the old board
    ::SendMessageA(::GetDlgItem(dialog, 1039), BM_SETCHECK, BST_UNCHECKED, 0);  // no sound
    platform::testing::ClickControl(dialog, IDOK);
  });
  ASSERT_EQ(view_->ShowSettings(), S_OK);
  RECT after{};
  ::GetWindowRect(view_->Board().m_hWnd, &after);
  EXPECT_EQ(after.right - after.left, 452);
  EXPECT_EQ(after.bottom - after.top, 502);
  EXPECT_EQ(view_->Board().Geometry().boardBitmap, 261);  // the large old board
  EXPECT_EQ(view_->IsSoundEnabled(), 0);
  int sound = 1;
  EXPECT_TRUE(RegReadKeyInt("Dravo", nullptr, "EnableSound", &sound));
  EXPECT_EQ(sound, 0);
}

TEST_F(ViewMendsTest, TheViewGivesBackTheSiteWhenItGoes) {
  const int references = site_.References();
  window_.Destroy();
  EXPECT_EQ(site_.References(), references - 1);
}

// The host's folder with the pictures of the installation but no "Res.dll".
class ViewWithoutFacesTest : public ViewMendsTest {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tolvic-no-faces-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder_ = dir;
    std::filesystem::create_directory_symlink(std::filesystem::path(testing::SkinFolder()) / "Dravo",
                                              folder_ / "Dravo");
    boxes_.Answer(IDOK);
    ViewMendsTest::SetUp();
  }
  void TearDown() override {
    ViewMendsTest::TearDown();
    platform::files::SetBaseDirectory(testing::SkinFolder());
    std::filesystem::remove_all(folder_);
  }
  std::string HostFolder() const override { return folder_.string(); }
  void ClickSquare(int file, int rank) {
    const BoardGeometry& g = view_->Board().Geometry();
    platform::testing::MouseClickAt(view_->Board().m_hWnd,
                                    POINT{g.originX + file * g.cellWidth + g.cellWidth / 2,
                                          g.originY + rank * g.cellHeight + g.cellHeight / 2});
  }

  std::filesystem::path folder_;
  platform::testing::MessageBoxScript boxes_;
};

TEST_F(ViewWithoutFacesTest, TheViewSaysSoAndPlaysWithPlainFaces) {
  const std::vector<platform::testing::ShownBox> shown = boxes_.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, Gbk("资源装载失败"));
  EXPECT_EQ(boxes_.Unscripted(), 0u);
  // The view as any other starts: the board at its size, the result text at its default.
  RECT board{};
  ::GetWindowRect(view_->Board().m_hWnd, &board);
  EXPECT_EQ(board.right - board.left, 488);
  EXPECT_EQ(board.bottom - board.top, 542);
  EXPECT_EQ(view_->State().resultText, Gbk("对方离开了!"));
  // A face the host names is drawn plain: no module holds it.
  red_.Info().face = 5;
  ASSERT_EQ(view_->PlayerChanged(0, kStatePlaying, &red_), S_OK);
  EXPECT_EQ(PixelAt(35 + 16, 409 + 16), 0xB1BA90u);
  // The player's clicks make a move: it is reported to the server and sounded.
  Comeback({});
  server_.Clear();
  log_.Clear();
  const uint8_t cannon = At(7, 7);
  ClickSquare(7, 7);
  ClickSquare(4, 7);
  EXPECT_EQ(At(4, 7), cannon);
  EXPECT_EQ(At(7, 7), kEmpty);
  ASSERT_EQ(server_.Frames().size(), 1u);
  const auto& report = server_.Frames()[0];
  EXPECT_EQ(report.command, kLinkMove);
  ASSERT_TRUE(report.understood) << report.refusal;
  EXPECT_EQ(report.read.kind, wire::LinkCommand::kMoveReport);
  EXPECT_GE(log_.Count("IGameHost::PlaySound"), 1u);
}

}  // namespace
}  // namespace tolvic
