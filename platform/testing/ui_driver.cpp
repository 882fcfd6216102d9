/*
 * Drives windows by sending them the messages that user input would cause, and answers modal and
 * file dialogs from queues filled beforehand. The input helpers find a control by id, check it and
 * send synchronously, so the effects have happened when they return. The two script classes hook
 * into the UI layer for as long as they live; their answers must be queued before the call that
 * opens the dialog, because that call does not return until the dialog is over.
 */
#include "platform/testing/ui_driver.h"

#include <deque>
#include <map>
#include <optional>

#include "platform/diag/diag.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/modal_hooks.h"
#include "platform/ui/window_capture.h"
#include "platform/win/window.h"

namespace platform::testing {

HWND Control(HWND parent, int id) { return parent ? ::GetDlgItem(parent, id) : nullptr; }

bool ClickAt(HWND window, POINT p) {
  if (!::IsWindow(window) || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) return false;
  LPARAM at = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  ::SendMessageA(window, WM_MOUSEMOVE, 0, at);
  // A handler may destroy the window; the click still counts as made, but nothing more can be
  // sent.
  if (!::IsWindow(window)) return true;
  ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (!::IsWindow(window)) return true;
  ::SendMessageA(window, WM_LBUTTONUP, 0, at);
  return true;
}

bool ClickControl(HWND parent, int id) {
  HWND c = Control(parent, id);
  if (!c) return false;
  RECT r;
  ::GetClientRect(c, &r);
  // The centre in client coordinates: a control of 80 by 24 is clicked at (40, 12).
  return ClickAt(c, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool TypeText(HWND parent, int id, const std::string& gbk) {
  HWND c = Control(parent, id);
  if (!c || !::IsWindowEnabled(c)) return false;
  ::SetFocus(c);
  // Read as unsigned, so that a byte such as 0xBA arrives as 186 and is not sign-extended into a
  // huge WPARAM.
  for (unsigned char b : gbk) ::SendMessageA(c, WM_CHAR, b, 1);
  return true;
}

void PressKey(int virtualKey) {
  HWND focus = ::GetFocus();
  if (!focus) return;
  for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    // Both messages go to the window that had the focus at the start, even if the key press moves
    // it; a key that closes the window ends the loop.
    MSG msg{focus, message, static_cast<WPARAM>(virtualKey), 1, 0, {0, 0}};
    ui::DispatchUiMessage(msg);
    if (!::IsWindow(focus)) return;
  }
}

bool SelectListRow(HWND parent, int id, int row) {
  HWND c = Control(parent, id);
  if (!c) return false;
  int height = static_cast<int>(::SendMessageA(c, LB_GETITEMHEIGHT, 0, 0));
  int top = static_cast<int>(::SendMessageA(c, LB_GETTOPINDEX, 0, 0));
  int rows = static_cast<int>(::SendMessageA(c, LB_GETCOUNT, 0, 0));
  if (row < 0 || row >= rows) return false;
  if (row < top) ::SendMessageA(c, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  // Read back after each scroll, since the list may stop short of the requested top row near its
  // end.
  top = static_cast<int>(::SendMessageA(c, LB_GETTOPINDEX, 0, 0));
  RECT r;
  ::GetClientRect(c, &r);
  // The row's lower edge must fit: with 16-pixel rows, a client height of 100 and top 0, row 6
  // ends at 112, so the list scrolls. If row 6 becomes the top, the click lands at y = 8.
  if ((row - top + 1) * height > r.bottom) {
    ::SendMessageA(c, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    top = static_cast<int>(::SendMessageA(c, LB_GETTOPINDEX, 0, 0));
  }
  return ClickAt(c, POINT{2, (row - top) * height + height / 2});
}

// CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand, after the selection,
// for the handler to read the new item.
bool SelectComboItem(HWND parent, int id, int item) {
  HWND c = Control(parent, id);
  if (!c || item < 0 || item >= ::SendMessageA(c, CB_GETCOUNT, 0, 0)) return false;
  ::SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(c));
  return true;
}

std::string WindowText(HWND window) {
  int n = ::GetWindowTextLengthA(window);
  if (n <= 0) return {};
  // One byte more for the terminator GetWindowTextA writes; the resize then cuts the string to the
  // count it copied.
  std::string t(static_cast<size_t>(n) + 1, '\0');
  t.resize(static_cast<size_t>(::GetWindowTextA(window, t.data(), static_cast<int>(t.size()))));
  return t;
}

std::string ControlText(HWND parent, int id) {
  HWND c = Control(parent, id);
  return c ? WindowText(c) : std::string();
}

int CheckState(HWND parent, int id) {
  HWND c = Control(parent, id);
  return c ? static_cast<int>(::SendMessageA(c, BM_GETCHECK, 0, 0)) : -1;
}

bool IsEnabled(HWND parent, int id) {
  HWND c = Control(parent, id);
  return c && ::IsWindowEnabled(c);
}

bool IsVisible(HWND parent, int id) {
  HWND c = Control(parent, id);
  return c && ::IsWindowVisible(c);
}

bool RenderWindowToPng(HWND window, const std::string& path) {
  std::string error;
  if (ui::SaveWindowPng(window, path, error)) return true;
  DRAVO_ERROR("testing", "RenderWindowToPng %s: %s", path.c_str(), error.c_str());
  return false;
}

// An answer moves from `pending` to `assigned` when a modal loop starts, and runs from that loop's
// first idle call.
struct ModalScript::Impl {
  struct Entry {
    UINT templateId;
    Action action;
  };
  std::deque<Entry> pending;
  std::map<HWND, Action> assigned;
  std::vector<UINT> shown;
  // Declared after the containers their callbacks use, so they are unhooked before those are
  // destroyed.
  ui::ScopedModalLoopObserver observer{
      [this](HWND modal, bool started) { OnLoop(modal, started); }};
  ui::ScopedModalIdleHook hook{[this](HWND modal) { return OnIdle(modal); }};

  static UINT TemplateOf(HWND modal) {
    auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(modal));
    return dlg ? dlg->GetTemplateId() : 0;
  }

  void OnLoop(HWND modal, bool started) {
    if (!started) {
      // Drops an answer that never ran, so a later window given the same handle cannot inherit it.
      assigned.erase(modal);
      return;
    }
    UINT id = TemplateOf(modal);
    shown.push_back(id);
    // Only the front entry is tried: with answers for 101 and then 102 queued, a dialog 102 that
    // opens first gets none, and both keep waiting.
    if (!pending.empty() && (pending.front().templateId == 0 || pending.front().templateId == id)) {
      assigned[modal] = std::move(pending.front().action);
      pending.pop_front();
    }
  }

  bool OnIdle(HWND modal) {
    auto it = assigned.find(modal);
    if (it == assigned.end()) return false;
    // Taken out of the map before it runs: the action may open another modal dialog or end this
    // one, and either changes `assigned`.
    Action action = std::move(it->second);
    assigned.erase(it);
    action(modal);
    return true;
  }
};

ModalScript::ModalScript() : m_Impl(std::make_unique<Impl>()) {}
ModalScript::~ModalScript() = default;

void ModalScript::Answer(UINT templateId, Action action) {
  m_Impl->pending.push_back({templateId, std::move(action)});
}

void ModalScript::ClickButton(UINT templateId, int buttonId) {
  Answer(templateId, [buttonId](HWND dialog) { ClickControl(dialog, buttonId); });
}

const std::vector<UINT>& ModalScript::Shown() const { return m_Impl->shown; }
size_t ModalScript::PendingAnswers() const { return m_Impl->pending.size(); }

// An empty optional in `answers` is a cancel, and holds its place in the order like a path.
struct FileDialogScript::Impl {
  std::deque<std::optional<std::string>> answers;
  size_t shown = 0;
  ui::FileDialogResponder previous;
};

FileDialogScript::FileDialogScript() : m_Impl(std::make_unique<Impl>()) {
  // The responder keeps a plain pointer, valid because the destructor puts the previous responder
  // back before m_Impl is freed.
  Impl* impl = m_Impl.get();
  impl->previous = ui::SetFileDialogResponder([impl](const ui::FileDialogRequest&) {
    // Counted before the queue is looked at, so dialogs cancelled for want of an answer are
    // included.
    ++impl->shown;
    if (impl->answers.empty()) return std::optional<std::string>();
    std::optional<std::string> a = impl->answers.front();
    impl->answers.pop_front();
    return a;
  });
}

FileDialogScript::~FileDialogScript() { ui::SetFileDialogResponder(std::move(m_Impl->previous)); }
void FileDialogScript::Choose(const std::string& path) { m_Impl->answers.emplace_back(path); }
void FileDialogScript::Cancel() { m_Impl->answers.emplace_back(std::nullopt); }
size_t FileDialogScript::Shown() const { return m_Impl->shown; }

}  // namespace platform::testing
