// The standard controls in windows: button press rules, owner draw and its reflection to
// a client class, list boxes in both text forms, typing into an edit box.
#include "platform/ui/controls.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_manager.h"

namespace {

using platform::testing::ClickAt;
using platform::testing::ClickControl;

// A parent that records the commands it gets.
class CRecorder : public CWnd {
 public:
  std::vector<std::pair<int, int>> m_Commands;  // (id, code)
  std::vector<DRAWITEMSTRUCT> m_Draws;

 protected:
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    if (!CWnd::OnCommand(w, l)) m_Commands.emplace_back(LOWORD(w), HIWORD(w));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecorder, CWnd)
END_MESSAGE_MAP()

// A client button class that draws itself (the reflected owner-draw request).
class CSelfDrawnButton : public CButton {
 public:
  std::vector<UINT> m_States;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { m_States.push_back(dis->itemState); }
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtualTime();
    ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr));
  }
  void TearDown() override {
    m_Parent.DestroyWindow();
    platform::clock::UseRealTime();
  }
  CRecorder m_Parent;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenReleasedInside) {
  CButton b;
  ASSERT_TRUE(b.Create("go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 74, 35), &m_Parent, 1003));
  ASSERT_TRUE(ClickControl(m_Parent, 1003));
  EXPECT_EQ(m_Parent.m_Commands, (std::vector<std::pair<int, int>>{{1003, BN_CLICKED}}));
  EXPECT_EQ(::GetFocus(), b.m_hWnd);   // the press took the focus
  EXPECT_EQ(::GetCapture(), nullptr);  // and the release gave the capture back

  // Pressed, dragged out, released outside: no click, not pushed.
  b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(::GetCapture(), b.m_hWnd);
  EXPECT_TRUE(b.GetState() & BST_PUSHED);
  b.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
  EXPECT_FALSE(b.GetState() & BST_PUSHED);
  b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
  EXPECT_EQ(m_Parent.m_Commands.size(), 1u);

  // Space down and up clicks; a disabled button takes no click.
  b.SendMessage(WM_KEYDOWN, VK_SPACE);
  b.SendMessage(WM_KEYUP, VK_SPACE);
  EXPECT_EQ(m_Parent.m_Commands.size(), 2u);
  b.EnableWindow(FALSE);
  EXPECT_FALSE(ClickControl(m_Parent, 1003));
  EXPECT_EQ(m_Parent.m_Commands.size(), 2u);
}

TEST_F(ControlsTest, CheckBoxesAndRadioGroups) {
  struct Spec {
    int id;
    DWORD style;
  };
  const Spec specs[] = {{1039, BS_AUTOCHECKBOX | WS_GROUP},
                        {1075, BS_AUTORADIOBUTTON | WS_GROUP},
                        {1076, BS_AUTORADIOBUTTON},
                        {1077, BS_AUTORADIOBUTTON},
                        {1081, BS_AUTORADIOBUTTON | WS_GROUP}};
  std::vector<std::unique_ptr<CButton>> buttons;
  int y = 0;
  for (const Spec& s : specs) {
    buttons.push_back(std::make_unique<CButton>());
    ASSERT_TRUE(buttons.back()->Create("x", WS_VISIBLE | s.style, CRect(0, y, 80, y + 12),
                                       &m_Parent, s.id));
    y += 14;
  }
  using platform::testing::CheckState;
  ClickControl(m_Parent, 1039);
  EXPECT_EQ(CheckState(m_Parent, 1039), BST_CHECKED);
  ClickControl(m_Parent, 1039);
  EXPECT_EQ(CheckState(m_Parent, 1039), BST_UNCHECKED);
  ::CheckDlgButton(m_Parent, 1081, BST_CHECKED);
  ClickControl(m_Parent, 1075);
  ClickControl(m_Parent, 1077);
  EXPECT_EQ(CheckState(m_Parent, 1075), BST_UNCHECKED);
  EXPECT_EQ(CheckState(m_Parent, 1077), BST_CHECKED);
  EXPECT_EQ(CheckState(m_Parent, 1081), BST_CHECKED);  // another group
  ClickControl(m_Parent, 1077);  // clicking the checked one keeps it and still notifies
  EXPECT_EQ(CheckState(m_Parent, 1077), BST_CHECKED);
  EXPECT_EQ(m_Parent.m_Commands.back(), (std::pair<int, int>{1077, BN_CLICKED}));
}

TEST_F(ControlsTest, OwnerDrawnButtonDrawsThroughItsOwnClass) {
  HWND raw = ::CreateWindowExA(0, "BUTTON", "img", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 64,
                               25, m_Parent, reinterpret_cast<HMENU>(1017), nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  CSelfDrawnButton b;
  ASSERT_TRUE(b.SubclassWindow(raw));
  b.UpdateWindow();  // paints: the button asks its parent, which reflects it to the object
  ASSERT_EQ(b.m_States.size(), 1u);
  EXPECT_EQ(b.m_States[0], 0u);
  b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  b.UpdateWindow();
  ASSERT_EQ(b.m_States.size(), 2u);
  EXPECT_TRUE(b.m_States[1] & ODS_SELECTED);
  EXPECT_TRUE(b.m_States[1] & ODS_FOCUS);
  b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  b.EnableWindow(FALSE);
  b.UpdateWindow();
  EXPECT_TRUE(b.m_States.back() & ODS_DISABLED);
  EXPECT_EQ(m_Parent.m_Commands, (std::vector<std::pair<int, int>>{{1017, BN_CLICKED}}));
}

TEST_F(ControlsTest, ListBoxWindowsInBothTextForms) {
  CListBox narrow, wide;
  ASSERT_TRUE(narrow.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 120, 64), &m_Parent, 1064));
  ASSERT_TRUE(wide.CreateW(WS_VISIBLE, CRect(130, 0, 250, 64), &m_Parent, 120));
  const std::string line = GBK_TEXT("红  1:炮二平五");
  for (CListBox* box : {&narrow, &wide}) {
    EXPECT_EQ(box->AddString(line.c_str()), 0);
    EXPECT_EQ(box->AddString(u"黑  1:马8进7"), 1);
    CString text;
    EXPECT_EQ(box->GetText(1, text), static_cast<int>(GBK_TEXT("黑  1:马8进7").size()));
    EXPECT_EQ(text.Str(), GBK_TEXT("黑  1:马8进7"));
    std::u16string w;
    box->GetText(0, w);
    EXPECT_EQ(w, u"红  1:炮二平五");
    EXPECT_EQ(box->GetText(5, text), LB_ERR);
  }
  // The raw message of the Unicode build carries UTF-16.
  std::u16string raw = u"红  2:兵七进一";
  EXPECT_EQ(::SendMessageW(wide, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(raw.c_str())), 2);
  std::u16string back;
  wide.GetText(2, back);
  EXPECT_EQ(back, raw);
  // A user's click on a row selects it and tells the parent.
  for (int i = 0; i < 6; ++i) narrow.AddString("row");
  EXPECT_TRUE(platform::testing::SelectListRow(m_Parent, 1064, 6));
  EXPECT_EQ(narrow.GetCurSel(), 6);
  EXPECT_GT(narrow.GetTopIndex(), 0);
  EXPECT_EQ(m_Parent.m_Commands.back(), (std::pair<int, int>{1064, LBN_SELCHANGE}));
  size_t before = m_Parent.m_Commands.size();
  narrow.SetCurSel(2);  // by the program: no notification
  EXPECT_EQ(m_Parent.m_Commands.size(), before);
}

TEST_F(ControlsTest, TypingIntoAnEditBox) {
  CEdit e;
  ASSERT_TRUE(e.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &m_Parent, 1007));
  e.SetLimitText(6);
  EXPECT_TRUE(platform::testing::TypeText(m_Parent, 1007, GBK_TEXT("局时") + "12345"));
  EXPECT_EQ(platform::testing::ControlText(m_Parent, 1007), GBK_TEXT("局时") + "12");
  e.SendMessage(WM_CHAR, 8);  // backspace
  e.SendMessage(WM_KEYDOWN, VK_HOME);
  e.SendMessage(WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(platform::testing::ControlText(m_Parent, 1007), GBK_TEXT("时") + "1");
  int changes = 0;
  for (auto& c : m_Parent.m_Commands)
    changes += c.first == 1007 && c.second == static_cast<int>(EN_CHANGE);
  EXPECT_EQ(changes, 6);  // 局, 时, 1, 2, backspace, delete: one notice per change
  CEdit ro;
  ASSERT_TRUE(ro.Create(WS_VISIBLE | ES_READONLY, CRect(0, 30, 100, 50), &m_Parent, 1009));
  platform::testing::TypeText(m_Parent, 1009, "9");
  EXPECT_EQ(platform::testing::ControlText(m_Parent, 1009), "");
}

}  // namespace
