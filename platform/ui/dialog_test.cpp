// Modal and modeless dialogs on templates: countdowns in virtual time, scripted answers,
// other threads' SendMessage during the modal loop, keyboard navigation, data exchange.
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/ddx_rules.h"
#include "platform/ui/modal_hooks.h"
#include "platform/win/message_box.h"

namespace {

using platform::testing::ClickControl;
using platform::testing::ModalScript;
using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;
using platform::ui::DialogTemplateRegistration;

constexpr UINT kRequestDlg = 60439;
constexpr int kAgree = 1116;
constexpr int kRefuse = 1117;

DialogTemplate RequestTemplate() {
  DialogTemplate t;
  t.id = kRequestDlg;
  t.caption = GBK_TEXT("请求－10");
  t.cx = 160;
  t.cy = 60;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.fontFace = GBK_TEXT("宋体");
  t.controls = {
      {"BUTTON", kAgree, GBK_TEXT("同意"), 20, 30, 40, 14, BS_OWNERDRAW | WS_TABSTOP},
      {"BUTTON", kRefuse, GBK_TEXT("拒绝"), 80, 30, 40, 14, BS_OWNERDRAW | WS_TABSTOP},
      {"STATIC", 1118, "", 10, 5, 140, 20, SS_LEFT},
  };
  return t;
}

// A countdown dialog: 15 ticks of timer 1, the count in the caption, ends itself with 0.
class CCountdownDlg : public CDialog {
 public:
  CCountdownDlg() : CDialog(kRequestDlg) {}
  std::vector<std::string> m_Captions;
  int m_Count = 15;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 1000);
    return TRUE;
  }
  void OnTimer(UINT_PTR id) {
    if (id != 1) return;
    --m_Count;
    CString caption;
    caption.Format(GBK_TEXT("请求－%d").c_str(), m_Count);
    SetWindowText(caption);
    m_Captions.push_back(caption.Str());
    if (m_Count <= 0) {
      KillTimer(1);
      EndDialog(0);
    }
  }
  void OnAgree() { EndDialog(1); }
  void OnRefuse() { EndDialog(0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountdownDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(kAgree, OnAgree)
ON_BN_CLICKED(kRefuse, OnRefuse)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::UseVirtualTime(); }
  void TearDown() override { platform::clock::UseRealTime(); }
  DialogTemplateRegistration m_Request{RequestTemplate()};
};

TEST_F(DialogTest, CountdownEndsTheDialogItselfAfterFifteenSeconds) {
  CCountdownDlg dlg;
  uint64_t start = platform::clock::NowMs();
  EXPECT_EQ(dlg.DoModal(), 0);
  uint64_t elapsed = platform::clock::NowMs() - start;
  EXPECT_GE(elapsed, 15000u);
  EXPECT_LT(elapsed, 15000u + platform::ui::kModalIdleStepMs);
  ASSERT_EQ(dlg.m_Captions.size(), 15u);
  EXPECT_EQ(dlg.m_Captions.front(), GBK_TEXT("请求－14"));
  EXPECT_EQ(dlg.m_Captions.back(), GBK_TEXT("请求－0"));
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // the window is gone after DoModal
}

TEST_F(DialogTest, ScriptedClickEndsTheDialogBeforeItsCountdown) {
  ModalScript script;
  script.Answer(kRequestDlg, [](HWND dialog) {
    EXPECT_EQ(platform::testing::WindowText(dialog),
              GBK_TEXT("请求－10"));  // the template's caption
    platform::clock::Advance(3000);
    EXPECT_EQ(platform::testing::WindowText(dialog), GBK_TEXT("请求－12"));
    ClickControl(dialog, kAgree);
  });
  CCountdownDlg dlg;
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(dlg.m_Captions.size(), 3u);
  EXPECT_EQ(script.Shown(), std::vector<UINT>{kRequestDlg});
  EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST_F(DialogTest, NestedModalDialogsEndInnermostFirst) {
  ModalScript script;
  std::vector<int> results;
  script.Answer(kRequestDlg, [&results](HWND) {
    CCountdownDlg inner;  // opened from inside the outer dialog's loop; its countdown runs out
    results.push_back(static_cast<int>(inner.DoModal()));
  });
  script.Answer(kRequestDlg, [](HWND inner) { ClickControl(inner, kAgree); });
  CCountdownDlg outer;
  INT_PTR r = outer.DoModal();
  // The second answer went to the inner dialog (the next one shown): it ended by the click.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(r, 0);  // the outer one then ran out its own countdown
}

TEST_F(DialogTest, SendFromAnotherThreadIsServedDuringTheModalLoop) {
  platform::clock::UseRealTime();
  CCountdownDlg dlg;
  std::atomic<HWND> target{nullptr};
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> served{false};
  std::thread sender([&] {
    while (!target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    answer =
        ::SendMessageA(target, WM_GETTEXTLENGTH, 0, 0);  // blocks until the GUI thread serves it
    served = true;
  });
  platform::ui::ScopedModalIdleHook waitForSend([&](HWND dialog) {
    target = dialog;
    if (!served) {
      platform::win::WaitForThreadWork(5);
      return true;
    }
    ClickControl(dialog, kRefuse);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), 0);
  sender.join();
  EXPECT_TRUE(served);
  EXPECT_EQ(answer, static_cast<LRESULT>(GBK_TEXT("请求－10").size()));
}

// Keyboard navigation in a dialog with edits, a radio group and OK/Cancel.
constexpr UINT kNavDlg = 60298;
DialogTemplate NavTemplate() {
  DialogTemplate t;
  t.id = kNavDlg;
  t.caption = "nav";
  t.cx = 200;
  t.cy = 120;
  t.style = WS_POPUP | WS_CAPTION;
  t.controls = {
      {"EDIT", 1007, "1", 10, 10, 30, 12, WS_TABSTOP | WS_GROUP},
      {"EDIT", 1008, "20", 50, 10, 30, 12, WS_TABSTOP | WS_GROUP},
      {"BUTTON", 1101, "red", 10, 30, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
      {"BUTTON", 1134, "black", 10, 42, 60, 10, BS_AUTORADIOBUTTON},
      {"BUTTON", 1102, "swap", 10, 54, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
      {"BUTTON", 1103, "keep", 10, 66, 60, 10, BS_AUTORADIOBUTTON},
      {"BUTTON", IDOK, "OK", 80, 90, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
      {"BUTTON", IDCANCEL, "Cancel", 130, 90, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
  };
  return t;
}

class CNavDlg : public CDialog {
 public:
  CNavDlg() : CDialog(kNavDlg) {}
  ~CNavDlg() override = default;
  int m_Hours = 0;
  int m_Minutes = 20;
  int m_Side = 1;
  int m_Keep = 0;
  std::vector<int> m_Clicks;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 1007, m_Hours);
    DDV_MinMaxInt(dx, m_Hours, 0, 9);
    DDX_Text(dx, 1008, m_Minutes);
    DDV_MinMaxInt(dx, m_Minutes, 0, 59);
    DDX_Radio(dx, 1101, m_Side);
    DDX_Radio(dx, 1102, m_Keep);
  }
  void OnRadio(UINT id) { m_Clicks.push_back(static_cast<int>(id)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNavDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, 1101, 1134, OnRadio)
END_MESSAGE_MAP()

class NavTest : public DialogTest {
 protected:
  DialogTemplateRegistration m_Nav{NavTemplate()};
};

TEST_F(NavTest, TabArrowsEnterAndEscape) {
  using platform::testing::CheckState;
  using platform::testing::PressKey;
  ModalScript script;
  script.Answer(kNavDlg, [](HWND d) {
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1007));  // the first tab stop
    EXPECT_EQ(CheckState(d, 1134), BST_CHECKED);     // loaded from m_Side = 1
    PressKey(VK_TAB);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1008));
    PressKey(VK_TAB);  // into the radio group: the checked member takes the focus
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1134));
    PressKey(VK_UP);  // within the group, and an auto radio follows the focus
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1101));
    EXPECT_EQ(CheckState(d, 1101), BST_CHECKED);
    EXPECT_EQ(CheckState(d, 1134), BST_UNCHECKED);
    PressKey(VK_UP);  // wraps inside the two-member group
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1134));
    EXPECT_EQ(CheckState(d, 1102), BST_CHECKED);  // the other group is untouched
    ::SetFocus(::GetDlgItem(d, 1007));
    ::SendDlgItemMessageA(d, 1007, EM_SETSEL, 0, -1);
    platform::testing::TypeText(d, 1007, "3");
    PressKey(VK_RETURN);  // the default button: OnOK saves and ends with IDOK
  });
  CNavDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_Side, 1);
  EXPECT_EQ(dlg.m_Hours, 3);
  EXPECT_EQ(dlg.m_Clicks, (std::vector<int>{1101, 1134}));

  script.Answer(kNavDlg, [](HWND) { PressKey(VK_ESCAPE); });
  CNavDlg dlg2;
  dlg2.m_Side = 0;
  EXPECT_EQ(dlg2.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg2.m_Side, 0);
}

TEST_F(NavTest, OutOfRangeFieldKeepsTheDialogOpenWithTheRangeMessage) {
  platform::win::ClearShownMessageBoxes();
  auto previous = platform::win::SetMessageBoxResponder(
      [](const platform::win::MessageBoxInfo&) -> std::optional<int> { return IDOK; });
  ModalScript script;
  script.Answer(kNavDlg, [](HWND d) {
    ::SetDlgItemTextA(d, 1008, "60");
    ClickControl(d, IDOK);  // refused: the range message, focus on the field, still open
    EXPECT_TRUE(::IsWindowVisible(d));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1008));
    ::SetDlgItemTextA(d, 1008, "x");
    ClickControl(d, IDOK);  // not a number
    ::SetDlgItemTextA(d, 1008, "59");
    ClickControl(d, IDOK);
  });
  CNavDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_Minutes, 59);
  auto boxes = platform::win::ShownMessageBoxes();
  platform::win::SetMessageBoxResponder(previous);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, platform::ui::IntegerRangeText(0, 59));
  EXPECT_EQ(boxes[1].text, platform::ui::IntegerPromptText());
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
  CCountdownDlg dlg;
  ASSERT_TRUE(dlg.Create(kRequestDlg));
  EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
  platform::clock::Advance(2000);
  EXPECT_EQ(dlg.m_Captions.size(), 2u);
  ClickControl(dlg.m_hWnd, kAgree);  // EndDialog on a modeless dialog only hides it
  EXPECT_FALSE(::IsWindowVisible(dlg.m_hWnd));
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  CDialog missing(59999);
  EXPECT_EQ(missing.DoModal(), -1);
}

}  // namespace

namespace {

// A client radio class that sees the arrow keys first (the pre-translate walk) and leaves
// them to the dialog's own navigation.
class CArrowSpy : public CButton {
 public:
  std::vector<WPARAM> m_Keys;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) m_Keys.push_back(msg->wParam);
    return FALSE;
  }
};

class CSpyDlg : public CNavDlg {
 public:
  CArrowSpy m_Spy;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1101, m_Spy);
    CNavDlg::DoDataExchange(dx);
  }
};

TEST_F(NavTest, ControlSeesKeysBeforeTheDialog) {
  ModalScript script;
  script.Answer(kNavDlg, [](HWND d) {
    ::SetFocus(::GetDlgItem(d, 1101));
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 1134));  // the dialog still moved the focus
    platform::testing::PressKey(VK_ESCAPE);
  });
  CSpyDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_Spy.m_Keys, std::vector<WPARAM>{VK_DOWN});
}

}  // namespace

namespace {

// A dialog whose window refuses to be made (its WM_CREATE answers -1).
class CRefusingDlg : public CDialog {
 public:
  explicit CRefusingDlg(CWnd* owner) : CDialog(kRequestDlg, owner) {}

 protected:
  int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRefusingDlg, CDialog)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(DialogTest, DialogThatCannotBeMadeAnswersMinusOneAndFreesItsOwner) {
  CWnd owner;
  ASSERT_TRUE(
      owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  CRefusingDlg dlg(&owner);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

}  // namespace
