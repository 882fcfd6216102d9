// Frames, form views on templates with client control classes bound by data exchange,
// splitters with views made by runtime class, the system menu.
#include "platform/ui/frame.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/controls.h"
#include "platform/ui/splitter.h"

namespace {

using platform::ui::DialogTemplate;
using platform::ui::DialogTemplateRegistration;

constexpr UINT kFormTemplate = 60102;
// Raised by the destructors below. They show that closing a window really deleted its object, and
// just once.
int g_ViewsDeleted = 0;
int g_FramesDeleted = 0;

// A client control class bound to the template's edit box 1057 (as a board window is).
class CBoardLike : public CWnd {
 public:
  std::vector<CPoint> m_Clicks;

 protected:
  // Keeps the point as it arrives and does not call the base class, so the edit box does nothing
  // of its own with the click.
  void OnLButtonDown(UINT, CPoint p) { m_Clicks.push_back(p); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBoardLike, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CTestFormView : public CFormView {
  DECLARE_DYNCREATE(CTestFormView)

 public:
  // Creation by runtime class passes no arguments, so the template id has to be fixed here.
  CTestFormView() : CFormView(kFormTemplate) {}
  ~CTestFormView() override { ++g_ViewsDeleted; }
  // A plain member: it is bound to a window that the template made and goes away together with the
  // view.
  CBoardLike m_Board;
  std::vector<std::string> m_Log;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1057, m_Board); }
  void OnInitialUpdate() override {
    // The base class does its own first update before the scale is set and the call is logged.
    CFormView::OnInitialUpdate();
    SetScaleToFitSize(CSize(1024, 768));
    m_Log.push_back("initial");
  }
  void OnStart() { m_Log.push_back("start"); }
  void OnMenuCommand() { m_Log.push_back("menu"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFormView, CFormView)
BEGIN_MESSAGE_MAP(CTestFormView, CFormView)
ON_BN_CLICKED(1003, OnStart)
ON_COMMAND(7201, OnMenuCommand)
END_MESSAGE_MAP()

class CPlainPane : public CView {
  DECLARE_DYNCREATE(CPlainPane)

 public:
  // Shares the counter with CTestFormView, so a test with both kinds of view checks their sum.
  ~CPlainPane() override { ++g_ViewsDeleted; }
};
IMPLEMENT_DYNCREATE(CPlainPane, CView)

class CTestFrame : public CFrameWnd {
 public:
  ~CTestFrame() override { ++g_FramesDeleted; }
};

// Describes one control for each check: an edit box to bind, a button to click and a button that
// starts hidden.
DialogTemplate FormTemplate() {
  DialogTemplate t;
  t.id = kFormTemplate;
  t.style = WS_CHILD;
  t.cx = 400;
  t.cy = 300;
  t.controls = {
      {"EDIT", 1057, "", 10, 10, 200, 200, 0},
      {"BUTTON", 1003, "start", 220, 10, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {platform::ui::DialogControlTemplate("BUTTON", 1115, "grab", 220, 30, 40, 14).Hidden()}};
  return t;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtualTime();
    g_ViewsDeleted = g_FramesDeleted = 0;
  }
  // The clock mode is set by free functions and outlasts the fixture, so real time is put back for
  // the tests that follow.
  void TearDown() override { platform::clock::UseRealTime(); }
  // Made together with the fixture object, before SetUp, so the template is already registered
  // when a test creates its form view.
  DialogTemplateRegistration m_Form{FormTemplate()};
};

TEST_F(FrameTest, FrameMakesItsFormViewAndRoutesCommandsThroughIt) {
  // Never deleted here: the frame deletes itself once DestroyWindow has run, so it must come from
  // new.
  auto* frame = new CTestFrame;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CTestFormView);
  ASSERT_TRUE(frame->Create(nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr,
                            nullptr, 0, &context));
  // The view exists as soon as Create returns, because OnCreate made it from the context.
  auto* view = dynamic_cast<CTestFormView*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  // Sends WM_INITIALUPDATE to the views. The log must then hold exactly one "initial", so the
  // update ran once.
  frame->InitialUpdateFrame(nullptr, TRUE);
  EXPECT_EQ(view->m_Log, std::vector<std::string>{"initial"});
  EXPECT_TRUE(view->IsScaledToFit());

  // The template's control is now the client's object.
  HWND board = ::GetDlgItem(view->m_hWnd, 1057);
  EXPECT_EQ(CWnd::FromHandlePermanent(board), &view->m_Board);
  // The point must reach the handler unchanged, although the view is scaled to fit.
  platform::testing::ClickAt(board, POINT{30, 40});
  EXPECT_EQ(view->m_Board.m_Clicks, std::vector<CPoint>{CPoint(30, 40)});
  EXPECT_FALSE(platform::testing::IsVisible(view->m_hWnd, 1115));

  // The button notifies its parent, the view, directly. Command 7201 below goes to the frame
  // instead and reaches the view through CFrameWnd::OnCmdMsg.
  platform::testing::ClickControl(view->m_hWnd, 1003);
  frame->SendMessage(WM_COMMAND, 7201, 0);  // a menu command reaches the active view
  EXPECT_EQ(view->m_Log, (std::vector<std::string>{"initial", "start", "menu"}));

  // The view fills the frame's client area and follows its size.
  frame->MoveWindow(0, 0, 640, 480);
  // A WS_POPUP window has no border, so the client area, and with it the view, is the full 640 by
  // 480.
  CRect r;
  view->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 640);
  EXPECT_EQ(r.Height(), 480);

  frame->DestroyWindow();  // both delete themselves
  EXPECT_EQ(g_ViewsDeleted, 1);
  EXPECT_EQ(g_FramesDeleted, 1);
}

TEST_F(FrameTest, SplitterPanesByRuntimeClassAndColumnLayout) {
  auto* frame = new CTestFrame;
  // No creation context is given, so the frame makes no view and leaves its client area to the
  // splitter.
  ASSERT_TRUE(frame->Create(nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
  CSplitterWnd outer, inner;
  ASSERT_TRUE(outer.CreateStatic(frame, 1, 2));
  ASSERT_TRUE(outer.CreateView(0, 0, RUNTIME_CLASS(CTestFormView), CSize(750, 700), nullptr));
  // The id from IdFromRowCol(0, 1) is what makes the inner splitter the outer one's pane in column
  // 1; GetPane(0, 1) finds it below.
  ASSERT_TRUE(inner.CreateStatic(&outer, 3, 1, WS_CHILD | WS_VISIBLE,
                                 static_cast<UINT>(outer.IdFromRowCol(0, 1))));
  ASSERT_TRUE(inner.CreateView(0, 0, RUNTIME_CLASS(CPlainPane), CSize(250, 160), nullptr));
  ASSERT_TRUE(inner.CreateView(1, 0, RUNTIME_CLASS(CPlainPane), CSize(250, 180), nullptr));
  ASSERT_TRUE(inner.CreateView(2, 0, RUNTIME_CLASS(CPlainPane), CSize(250, 350), nullptr));
  EXPECT_FALSE(outer.CreateView(0, 0, RUNTIME_CLASS(CPlainPane), CSize(1, 1), nullptr));  // taken
  EXPECT_FALSE(
      outer.CreateView(0, 2, RUNTIME_CLASS(CPlainPane), CSize(1, 1), nullptr));  // no such column

  outer.MoveWindow(0, 0, 1000, 700);
  // Column 0 asks for 1000 - 212 = 788 pixels, with 100 as its minimum; column 1 gets what is left
  // after the gap.
  outer.SetColumnInfo(0, 1000 - 212, 100);
  // The outer layout comes first because it sizes the inner splitter, whose rows are then divided
  // within that height.
  outer.RecalcLayout();
  inner.RecalcLayout();
  CRect r;
  outer.GetPane(0, 0)->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 788);
  EXPECT_EQ(r.Height(), 700);
  outer.GetPane(0, 1)->GetWindowRect(&r);
  EXPECT_EQ(r.left, 788 + CSplitterWnd::kSplitterGap);
  EXPECT_EQ(r.Width(), 1000 - 788 - CSplitterWnd::kSplitterGap);
  inner.GetPane(1, 0)->GetWindowRect(&r);
  EXPECT_EQ(r.Height(), 180);
  inner.GetPane(2, 0)->GetWindowRect(&r);
  // Works out as 360 less two gaps, whatever height CreateView was given for this row.
  EXPECT_EQ(r.Height(),
            700 - 160 - 180 - 2 * CSplitterWnd::kSplitterGap);  // the last row takes the rest
  EXPECT_TRUE(outer.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CTestFormView)));

  frame->DestroyWindow();
  // One form view and three plain panes. A view made and dropped by either refused CreateView call
  // would push the count above 4.
  EXPECT_EQ(g_ViewsDeleted, 4);
  EXPECT_EQ(g_FramesDeleted, 1);
  EXPECT_EQ(outer.m_hWnd, nullptr);  // the splitters (members here) are unbound, not deleted
}

TEST_F(FrameTest, SystemMenuItemsRemovedByPosition) {
  auto* frame = new CTestFrame;
  ASSERT_TRUE(frame->Create(nullptr, "", WS_POPUP, CFrameWnd::rectDefault));
  CMenu* menu = frame->GetSystemMenu(FALSE);
  ASSERT_NE(menu, nullptr);
  // The loop header does not advance: removing an item moves the next one into its position, and
  // stepping on would skip it.
  for (int pos = 0; pos < menu->GetMenuItemCount();) {
    UINT id = menu->GetMenuItemID(pos);
    if (id == SC_MINIMIZE || id == SC_MAXIMIZE || id == SC_RESTORE) {
      menu->RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);  // stay on the same position
    } else {
      ++pos;
    }
  }
  // Seven items less the three removed. Asking again with FALSE must give the same changed menu,
  // not a fresh one.
  EXPECT_EQ(menu->GetMenuItemCount(), 4);
  EXPECT_EQ(frame->GetSystemMenu(FALSE)->GetMenuItemCount(), 4);
  EXPECT_EQ(frame->GetSystemMenu(TRUE), nullptr);  // reverting answers no menu
  // The call with TRUE dropped the changes, so all seven items are back.
  EXPECT_EQ(frame->GetSystemMenu(FALSE)->GetMenuItemCount(), 7);
  EXPECT_EQ(menu->GetMenuItemID(99), static_cast<UINT>(-1));
  frame->DestroyWindow();
}

}  // namespace
