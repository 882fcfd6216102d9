// Image buttons inside a class-layer window, driven by the window messages a mouse makes.
#include "engines/vantor/v_wnd_button.h"

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/vantor_test_fixture.h"
#include "platform/win/message_queue.h"

namespace {

using platform::gfx::Argb;
using vantor::test::VantorTest;

// Must not be 0, or OnLButtonUp would post WM_COMMAND and the map entry of Table would not match.
constexpr UINT kCommand = 0x41E;
// One distinct colour for each sheet cell, so a single pixel tells which cell was drawn.
constexpr Argb kCellColour[4] = {0xFF100000u, 0xFF200000u, 0xFF300000u, 0xFF400000u};

// Stands in as the owner window: its message map turns a posted kCommand into an entry in clicks,
// taken from wParam.
class Table : public CVWnd {
 public:
  LRESULT OnButton(WPARAM id, LPARAM) {
    clicks.push_back(static_cast<int>(id));
    return 0;
  }
  std::vector<int> clicks;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Table, CVWnd)
ON_MESSAGE(kCommand, OnButton)
END_MESSAGE_MAP()

class ButtonTest : public VantorTest {
 public:
  void SetUp() override {
    VantorTest::SetUp();
    ASSERT_TRUE(m_Table.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, nullptr,
                                 nullptr));
    m_Table.SetVGraph(&m_Graph);
    // The base SetUp created m_Graph for its own 16 x 8 window; here it is created for the table,
    // whose 120 x 60 has room for the button at x 10 to 59, y 20 to 49.
    ASSERT_TRUE(m_Graph.Create(m_Table.m_hWnd, 120, 60));
    // A 200 x 30 sheet: four cells of 50, cell i coloured kCellColour[i].
    VSprite* sheet = m_Graph.CreateSprite(200, 30, VCOLOR_ARGB, VSPR_COLORKEY);
    for (int x = 0; x < 200; ++x) {
      for (int y = 0; y < 30; ++y) sheet->Pixels().Set(x, y, kCellColour[x / 50]);
    }
    const int cell = sheet->GetWidth() / 4;
    // Indexed by state, giving the sheet cell. The sheet has pressed third and disabled fourth,
    // while the states are numbered the other way round: kDisabled (2) takes cell 3, x 150 to 199,
    // and kPressed (3) takes cell 2, x 100 to 149.
    const int cellForState[4] = {0, 1, 3, 2};
    m_Button.Create("开始", WS_CHILD | WS_VISIBLE, 10, 20, cell, 30, &m_Table, 100);
    for (int state = 0; state < 4; ++state) {
      const int c = cellForState[state];
      const RECT src{c * cell, 0, c == 3 ? sheet->GetWidth() / 4 * 4 : (c + 1) * cell, 30};
      ASSERT_TRUE(m_Button.SetSprite(sheet, state, src, TRUE));
    }
    m_Graph.ReleaseVSprite(sheet);  // the button keeps copies of its cells
    m_Table.GetChildContainer().AddToChild(&m_Button);
    m_Button.SetCmdMsg(kCommand);
  }
  void TearDown() override {
    // The copies go back while the graph that made them still exists; the button's destructor then
    // finds empty cells.
    m_Button.Release();
    m_Table.DestroyWindow();
    VantorTest::TearDown();
  }

  void Mouse(UINT message, int x, int y) {
    // Packs the client position as mouse messages carry it, y in the high word and x in the low
    // one: (75, 5) becomes 0x0005004B.
    SendMessageA(m_Table.m_hWnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
    // The button posts its command instead of sending it, so the queue has to run before clicks
    // can be checked.
    platform::win::PumpPending();
  }
  // The colour the button shows after drawing the children.
  Argb Shown() {
    // Wiped first, so a pixel left by an earlier draw cannot pass for the current one. The point
    // read below, (30, 30), is pixel (20, 10) of the button's picture.
    m_Graph.GetScreen()->Fill(0xFF000000u);
    m_Table.DrawChildren();
    return m_Graph.GetScreen()->Pixels().At(30, 30);
  }

  Table m_Table;
  // Declared after m_Table, so it is destroyed first and can still unlink itself from the table's
  // container.
  VWndButton m_Button;
};

TEST_F(ButtonTest, SheetCellsGiveTheFourStates) {
  for (int state = 0; state < 4; ++state) {
    EXPECT_EQ(m_Button.GetSpriteRect(state).right, 50);
    EXPECT_EQ(m_Button.GetSpriteRect(state).bottom, 30);
  }
  struct Step {
    const char* what;
    std::function<void()> act;
    int state;
    Argb colour;
  } steps[] = {
      {"at rest", [] {}, VWndButton::kNormal, kCellColour[0]},
      {"pointer over it", [&] { Mouse(WM_MOUSEMOVE, 30, 30); }, VWndButton::kHover, kCellColour[1]},
      {"pressed", [&] { Mouse(WM_LBUTTONDOWN, 30, 30); }, VWndButton::kPressed, kCellColour[2]},
      {"dragged outside", [&] { Mouse(WM_MOUSEMOVE, 100, 5); }, VWndButton::kNormal, kCellColour[0]},
      {"back inside", [&] { Mouse(WM_MOUSEMOVE, 31, 31); }, VWndButton::kPressed, kCellColour[2]},
      {"pointer leaves the window after the release",
       [&] {
         // The release inside leaves the button hovered; it takes the leave message to bring it
         // back to normal.
         Mouse(WM_LBUTTONUP, 31, 31);
         SendMessageA(m_Table.m_hWnd, WM_MOUSELEAVE, 0, 0);
       },
       VWndButton::kNormal, kCellColour[0]},
      {"disabled", [&] { m_Button.Disable(); }, VWndButton::kDisabled, kCellColour[3]},
      {"disabled, pointer over it", [&] { Mouse(WM_MOUSEMOVE, 30, 30); }, VWndButton::kDisabled,
       kCellColour[3]},
  };
  // The steps run in order on one button, each starting from the state the step before left.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(m_Button.GetState(), s.state);
    EXPECT_EQ(Shown(), s.colour);
  }
}

// The button covers x 10 to 59 and y 20 to 49, so (59, 49) is its last pixel and (60, 30) is just
// outside.
TEST_F(ButtonTest, ReleaseInsideAnEnabledButtonPostsItsCommand) {
  struct Case {
    const char* what;
    POINT down, up;
    bool enabled;
    std::vector<int> clicks;
  } cases[] = {
      {"press and release inside", {30, 30}, {59, 49}, true, {100}},
      {"release outside", {30, 30}, {60, 30}, true, {}},
      {"press outside, release inside", {5, 5}, {30, 30}, true, {}},
      {"disabled", {30, 30}, {30, 30}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_Table.clicks.clear();
    // Set for each case, as all of them share one button.
    c.enabled ? m_Button.Enable() : m_Button.Disable();
    Mouse(WM_MOUSEMOVE, c.down.x, c.down.y);
    Mouse(WM_LBUTTONDOWN, c.down.x, c.down.y);
    Mouse(WM_MOUSEMOVE, c.up.x, c.up.y);
    Mouse(WM_LBUTTONUP, c.up.x, c.up.y);
    EXPECT_EQ(m_Table.clicks, c.clicks);
    // Whatever the outcome of the click, no window may still hold the mouse capture after the
    // release.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
}

TEST_F(ButtonTest, ADestroyedChildLeavesTheRouting) {
  auto extra = std::make_unique<VWndButton>();
  extra->Create("x", WS_VISIBLE, 70, 0, 20, 20, &m_Table, 101);
  m_Table.GetChildContainer().AddToChild(extra.get());
  Mouse(WM_MOUSEMOVE, 75, 5);
  Mouse(WM_LBUTTONDOWN, 75, 5);
  EXPECT_EQ(m_Table.GetChildContainer().m_pPressed, extra.get());
  // Destroyed between press and release: the base destructor calls RemoveChild, which must clear
  // both pointers in the root container.
  extra.reset();
  EXPECT_EQ(m_Table.GetChildContainer().m_pPressed, nullptr);
  EXPECT_EQ(m_Table.GetChildContainer().m_pHover, nullptr);
  Mouse(WM_LBUTTONUP, 75, 5);  // nothing left to release: no crash, no command
  EXPECT_TRUE(m_Table.clicks.empty());
  EXPECT_EQ(m_Table.GetChildContainer().Children().size(), 1u);
}

}  // namespace
