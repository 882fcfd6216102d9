// Pictures of the real window, both builds and both layouts, for a person to look at
// (DRAVO_KEEP_FRAMES=DIR keeps them): the opening, a selection, the check banner, the last
// move's marks, the clocks, the table under the result box, and dravo-hall's replay. Each
// picture also checks what it must show in the draw log.
#include <gtest/gtest.h>

#include <fstream>

#include "hallclient/Common/Dravo_Logic/xq_record.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"

namespace hallclient::wnd::testing {
namespace {

struct Shot {
  Build build;
  bool small;
};

class WindowPictures : public ::testing::TestWithParam<Shot> {
 protected:
  std::string Name(const std::string& what) const {
    return std::string(FlavourOf(GetParam().build).name) + (GetParam().small ? "-small-" : "-normal-") + what + ".png";
  }
  static bool Drew(const std::vector<vantor::testing::DrawRecord>& log, const std::string& sprite, int x, int y) {
    for (const auto& r : log) {
      if (r.sprite.find(sprite) != std::string::npos && r.x == x && r.y == y) return true;
    }
    return false;
  }
};

TEST_P(WindowPictures, TheTableAsAPlayerSeesIt) {
  const Shot& s = GetParam();
  TableSetup setup{s.build};
  if (s.small) setup.width = 780, setup.height = 540;
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  const Layout& l = t.L();
  std::string error;
  ASSERT_TRUE(t.SavePng(Name("opening"), &error)) << error;

  t.Begin();
  t.Advance(3000);
  // Red's cannon selected, at a phase where it is shown.
  t.ClickSquare(7, 7);
  t.Advance(t.Hall() ? 20 : 100);
  ASSERT_TRUE(t.SavePng(Name("selection"), &error)) << error;
  if (t.Hall()) {
    // 13 fires later the blink phase is 140: the selected cannon is not drawn.
    t.Advance(13 * 20);
    EXPECT_FALSE(Drew(t.DrawFrame(), "hess", l.origin.x + 7 * l.step.x, l.origin.y + 7 * l.step.y));
    ASSERT_TRUE(t.SavePng(Name("selection-blink"), &error)) << error;
    t.Advance(20 * 12);  // and shown again
  }

  // 炮二平五 sent; black's rook comes down the file and gives check (a relayed move the table
  // plays as it is).
  t.ClickSquare(4, 7);
  t.Relay(8, 0, 4, 1, true);
  t.Relay(4, 7, 5, 7);  // as if red had answered (the table relays what it is given)
  t.Relay(4, 1, 4, 8, true);
  const auto log = t.DrawFrame();
  if (t.Hall()) {
    EXPECT_TRUE(Drew(log, "check.zpc", l.check.x, l.check.y) || Drew(log, "jiangjun", l.check.x, l.check.y));
  } else {
    EXPECT_TRUE(Drew(log, "check.zpc", l.check.x, l.check.y));
  }
  // The last move's marks on both of its squares.
  const std::string mark = t.Hall() ? (s.small ? "frame800" : "chess_p.tga") : "chess_p";
  EXPECT_TRUE(Drew(log, mark, l.origin.x + 4 * l.step.x, l.origin.y + 1 * l.step.y));
  EXPECT_TRUE(Drew(log, mark, l.origin.x + 4 * l.step.x, l.origin.y + 8 * l.step.y));
  ASSERT_TRUE(t.SavePng(Name("check"), &error)) << error;
  t.Advance(7000);
  ASSERT_TRUE(t.SavePng(Name("clocks"), &error)) << error;

  // The table while the result box is up.
  platform::testing::MessageBoxScript boxes;
  boxes.AnswerWhen([&](const platform::testing::ShownBox&) -> std::optional<int> {
    t.SavePng(Name("result"));
    return IDOK;
  });
  boxes.Answer(t.Hall() ? IDCANCEL : IDNO);  // no record
  if (t.Hall()) {
    MessageWriter m(20, DRAVO_MSG_GAMEEND20, 114);
    m.U8(4, 1).U8(5, 2).U32(26, 1010).U32(30, 990);
    t.Server(m.Data());
  } else {
    t.GameEnd(1, 2, 1010, 990);
  }
}

// dravo-hall's study mode: a loaded record replayed to its tenth move.
TEST_P(WindowPictures, TheReplay) {
  const Shot& s = GetParam();
  if (s.build != Build::Hall) GTEST_SKIP() << "dravo-pellum has no replay";
  TableSetup setup{s.build};
  if (s.small) setup.width = 780, setup.height = 540;
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  const std::vector<XqMoveRecord> moves = {{7, 7, 4, 7, 0}, {1, 0, 2, 2, 0}, {7, 9, 6, 7, 0}, {0, 0, 1, 0, 0},
                                           {8, 9, 8, 8, 0}, {7, 2, 7, 6, 0}, {8, 8, 3, 8, 0}, {1, 0, 1, 4, 0},
                                           {1, 9, 2, 7, 0}, {7, 0, 6, 2, 0}, {3, 8, 3, 1, 0}, {6, 2, 7, 4, 0}};
  const auto bytes = EncodeXqRecord(moves);
  std::ofstream(t.Dir() / "game.xq", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
  t.Press(104);
  platform::testing::FileDialogScript files;
  files.Choose((t.Dir() / "game.xq").string());
  t.Press(106);
  t.Press(108);
  for (int i = 1; i < 10; ++i) t.Press(111);
  EXPECT_EQ(t.ListSelection(), 9);
  std::string error;
  ASSERT_TRUE(t.SavePng(Name("replay"), &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Shots, WindowPictures,
                         ::testing::Values(Shot{Build::Hall, false}, Shot{Build::Hall, true}, Shot{Build::Pellum, false},
                                           Shot{Build::Pellum, true}),
                         [](const auto& i) {
                           return std::string(FlavourOf(i.param.build).name) + (i.param.small ? "Small" : "Normal");
                         });

}  // namespace
}  // namespace hallclient::wnd::testing
