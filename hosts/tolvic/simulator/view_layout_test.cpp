// The table view's layout through the plug-in: the board's size and place follow the width of
// a maximised window, the other controls the screen's width (the window size), and a screen
// too narrow ends the program after its box.
#include "hosts/tolvic/simulator/table_test_fixture.h"
#include "platform/testing/message_box_script.h"
#include "platform/win/maximized_size.h"
#include "platform/win/process_exit.h"

namespace tolvic::sim::testing {
namespace {

class ViewLayoutTest : public TableTest {
 protected:
  // The control's rectangle in the view's client coordinates.
  RECT Place(int id) {
    RECT r{};
    GetWindowRect(Control(id), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(table_->ViewHandle(), &corners[0]);
    ScreenToClient(table_->ViewHandle(), &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
};

TEST_F(ViewLayoutTest, BoardByMaximisedWidthControlsByScreenWidth) {
  struct Case {
    int maximized;
    int screen;  // HORZRES
    bool exits;
    SIZE board;
    int boardY;
  } cases[] = {
      {699, 700, true, {310, 345}, 30},  {699, 701, true, {310, 345}, 30},
      {899, 700, false, {390, 432}, 30}, {899, 701, false, {390, 432}, 30},
      {900, 700, false, {488, 542}, 50}, {900, 701, false, {488, 542}, 50},
      {950, 700, false, {488, 542}, 50}, {950, 701, false, {488, 542}, 50},
      {1024, 700, false, {488, 542}, 50}, {1024, 701, false, {488, 542}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maximized) + " x " + std::to_string(c.screen));
    table_.reset();
    platform::win::SetScreenSize(c.screen, 1024);
    platform::win::SetMaximizedSize(c.maximized, 0);
    platform::testing::Capture::Clear();
    platform::testing::MessageBoxScript boxes;
    platform::win::ScopedProcessExitTaken exit;
    OpenTable();

    const auto exits = platform::testing::Capture::Events("ExitProcess");
    ASSERT_EQ(exits.size(), c.exits ? 1u : 0u);
    if (c.exits) {
      EXPECT_EQ(exits[0].value, 0u);
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text,
                Gbk("对不起,您的显示分辨率太低,请调至800×600或更高再开始游戏。"));
      EXPECT_EQ(boxes.Shown()[0].caption, Gbk("错误"));
      EXPECT_EQ(boxes.Shown()[0].type & MB_ICONSTOP, MB_ICONSTOP);
    }
    int width = 0, height = 0;
    table_->Creator()->GetWindowSize(&width, &height);
    const bool wide = c.screen > 700;
    EXPECT_EQ(width, wide ? 710 : 600);
    EXPECT_EQ(height, wide ? 716 : 540);

    const RECT board = Place(1057);
    EXPECT_EQ(board.left, 170);
    EXPECT_EQ(board.top, c.boardY);
    EXPECT_EQ(board.right - board.left, c.board.cx);
    EXPECT_EQ(board.bottom - board.top, c.board.cy);
    // Start and Rules, the own name and the step-time label, by the window size.
    const RECT start = Place(1003), rules = Place(1071), name = Place(1028), step = Place(1088);
    EXPECT_EQ(start.left, wide ? 243 : 199);
    EXPECT_EQ(start.top, wide ? 637 : 477);
    EXPECT_EQ(rules.left, wide ? 499 : 455);
    EXPECT_EQ(rules.top, wide ? 667 : 507);
    EXPECT_EQ(name.top, wide ? 450 : 340);
    EXPECT_EQ(step.top, wide ? 289 : 211);
  }
}

}  // namespace
}  // namespace tolvic::sim::testing
