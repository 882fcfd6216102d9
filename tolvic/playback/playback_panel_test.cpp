// The playback panel opened from the table view on the game in progress: its list, the
// navigation, automatic playback, moves tried on its board, refresh, exit and the export.
#include "tolvic/playback/playback_panel.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/clock/clock.h"
#include "platform/testing/mouse_input.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/maximized_size.h"
#include "tolvic/testing/skin_resources.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_test_fixture.h"

namespace tolvic {
namespace {

using testing::Gbk;
using P = CPlaybackPanel;

// 炮二平五 马8进7 马二进三 车9平8 in each mover's orientation.
const std::vector<RemoteMove> kFourPlies = {
    {0, 7, 7, 4, 7}, {1, 1, 9, 2, 7}, {0, 7, 9, 6, 7}, {1, 0, 9, 1, 9}};

class PanelTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Comeback(kFourPlies);
    ASSERT_TRUE(platform::testing::ClickControl(view_->m_hWnd, kPlaybackButton));
    ASSERT_TRUE(Panel().IsOpen());
  }
  CPlaybackPanel& Panel() { return view_->Panel(); }
  HWND PanelWindow() { return Panel().GetSafeHwnd(); }
  bool Press(int id) { return platform::testing::ClickControl(PanelWindow(), id); }
  bool Enabled(int id) { return platform::testing::IsEnabled(PanelWindow(), id); }
  int Index() { return Panel().Board().m_ReplayIndex; }
  int Selected() { return static_cast<int>(::SendMessageA(::GetDlgItem(PanelWindow(), P::kList),
                                                          LB_GETCURSEL, 0, 0)); }
  // A click at the centre of a square of the panel's board.
  void ClickSquare(int file, int rank) {
    const BoardGeometry& g = Panel().Board().Geometry();
    platform::testing::MouseClickAt(Panel().Board().GetSafeHwnd(),
                                    POINT{g.originX + file * g.cellWidth + g.cellWidth / 2,
                                          g.originY + rank * g.cellHeight + g.cellHeight / 2});
  }
  std::vector<std::string> FourLines() {
    return {Gbk("红  1:炮二平五"), Gbk("黑  1:马8进7"), Gbk("红  2:马二进三"),
            Gbk("黑  2:车9平8")};
  }
};

TEST_F(PanelTest, TheListIsTheGameAndTheBoardStandsAtItsEnd) {
  EXPECT_EQ(Panel().Lines(), FourLines());
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Panel().Board().Core().m_Board, view_->Board().Core().m_Board);
  EXPECT_FALSE(platform::testing::IsEnabled(view_->m_hWnd, kPlaybackButton));
  platform::testing::RenderWindowToPng(PanelWindow(),
                                       tolvic::testing::TestPicturePath("playback-panel"));
}

TEST_F(PanelTest, PlayOnTheLastMoveDoesNothing) {
  EXPECT_TRUE(Press(P::kPlay));
  EXPECT_FALSE(Panel().Autoplaying());
  EXPECT_TRUE(Enabled(P::kBack));
  platform::clock::Advance(4000);
  EXPECT_EQ(Index(), 3);
}

TEST_F(PanelTest, AutomaticPlaybackRunsToTheEndThenTheBoardTakesClicksAgain) {
  EXPECT_TRUE(Press(P::kFirst));
  EXPECT_EQ(Index(), -1);
  EXPECT_TRUE(Press(P::kPlay));  // the first step at once
  EXPECT_EQ(Index(), 0);
  EXPECT_TRUE(Panel().Autoplaying());
  for (int id : {P::kBack, P::kFirst, P::kLast, P::kForward, P::kRefresh}) EXPECT_FALSE(Enabled(id));
  for (int id : {P::kPlay, P::kExit, P::kExport}) EXPECT_TRUE(Enabled(id));
  EXPECT_TRUE(Panel().Board().InputLocked());
  // The list is not followed while playing.
  platform::testing::SelectListRow(PanelWindow(), P::kList, 3);
  EXPECT_EQ(Index(), 0);
  platform::clock::Advance(2000);
  EXPECT_EQ(Index(), 1);
  platform::clock::Advance(2000 * 4);
  EXPECT_EQ(Index(), 3);
  EXPECT_FALSE(Panel().Autoplaying());
  EXPECT_TRUE(Enabled(P::kBack));
  EXPECT_FALSE(Panel().Board().InputLocked());
  // Red's pawn 兵七进一 tried from the end of the list.
  ClickSquare(2, 6);
  ClickSquare(2, 5);
  ASSERT_EQ(Panel().Lines().size(), 5u);
  EXPECT_EQ(Panel().Lines().back(), Gbk("红  3:兵七进一"));
}

TEST_F(PanelTest, FirstThenAMoveReplacesTheWholeList) {
  EXPECT_TRUE(Press(P::kFirst));
  ClickSquare(1, 7);  // 炮八平五 from the start
  ClickSquare(4, 7);
  EXPECT_EQ(Panel().Lines(), std::vector<std::string>{Gbk("红  1:炮八平五")});
  // The view's own game is not touched.
  EXPECT_EQ(view_->Board().Core().m_History.size(), 4u);
}

TEST_F(PanelTest, SelectingALineStepsTheBoardThere) {
  platform::testing::SelectListRow(PanelWindow(), P::kList, 0);
  EXPECT_EQ(Index(), 0);
  platform::testing::SelectListRow(PanelWindow(), P::kList, 2);
  EXPECT_EQ(Index(), 2);
  EXPECT_TRUE(Press(P::kBack));
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(Press(P::kLast));
  EXPECT_EQ(Index(), 3);
}

TEST_F(PanelTest, RefreshTakesTheOwnersGameAsItIsNow) {
  ASSERT_EQ(view_->Board().Core().MakeLocalMove(2, 6, 2, 5), 1);  // the view's red plays 兵七进一
  ASSERT_EQ(view_->Board().Core().m_History.size(), 5u);
  EXPECT_EQ(Panel().Lines().size(), 4u);
  EXPECT_TRUE(Press(P::kRefresh));
  std::vector<std::string> lines = FourLines();
  lines.push_back(Gbk("红  3:兵七进一"));
  EXPECT_EQ(Panel().Lines(), lines);
  EXPECT_EQ(Index(), 4);
}

TEST_F(PanelTest, ExitDuringPlaybackLeavesNothingBehindForTheNextOpening) {
  EXPECT_TRUE(Press(P::kFirst));
  EXPECT_TRUE(Press(P::kPlay));
  ASSERT_TRUE(Panel().Autoplaying());
  EXPECT_TRUE(Press(P::kExit));
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_TRUE(platform::testing::IsEnabled(view_->m_hWnd, kPlaybackButton));
  platform::clock::Advance(6000);  // no timer of a closed window runs on
  ASSERT_TRUE(platform::testing::ClickControl(view_->m_hWnd, kPlaybackButton));
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_FALSE(Panel().Autoplaying());
  EXPECT_FALSE(Panel().Board().InputLocked());
  EXPECT_EQ(Panel().Lines(), FourLines());
  // Opening it again while it is open only loads it again.
  view_->SendMessage(WM_COMMAND, kPlaybackButton);
  EXPECT_EQ(Panel().Lines(), FourLines());
}

TEST_F(PanelTest, BetweenNineHundredAndAThousandThePanelsBoardIsTheLargeOne) {
  // The board window's own screen class is 900: the panel hands it strips and a picture of
  // that class, so the cells and the pieces agree.
  ASSERT_TRUE(Press(P::kExit));
  platform::win::SetMaximizedSize(950, 0);
  ASSERT_TRUE(platform::testing::ClickControl(view_->m_hWnd, kPlaybackButton));
  RECT board{};
  ::GetWindowRect(Panel().Board().GetSafeHwnd(), &board);
  EXPECT_EQ(board.right - board.left, 488);
  EXPECT_EQ(board.bottom - board.top, 542);
  EXPECT_EQ(Panel().Board().Geometry().cellWidth, 51);
  platform::win::SetMaximizedSize(0, 0);
}

TEST_F(PanelTest, TheExportIsTheListInGbkLines) {
  char dir[] = "/tmp/tolvic-export-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/game.txt";
  {
    platform::testing::FileDialogScript files;
    files.Choose(platform::files::ToWindowsName(path));
    platform::ui::ClearShownFileDialogs();
    EXPECT_TRUE(Press(P::kExport));
    ASSERT_EQ(platform::ui::ShownFileDialogs().size(), 1u);
    const auto shown = platform::ui::ShownFileDialogs()[0];
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.defaultExtension, "txt");
    EXPECT_EQ(shown.proposedName, "new");
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string expected;
  for (const std::string& line : FourLines()) expected += line + "\r\n";
  EXPECT_EQ(text, expected);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tolvic
