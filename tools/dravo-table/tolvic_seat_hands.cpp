/*
 * Answers whatever the client opens, by three routes set up in the constructor. Message boxes and
 * file dialogs go to responders that return a button or a path at once, while modal dialogs reach
 * OnIdle, which tells them apart by a control id and clicks a button. What was shown collects in
 * the public fields for the owner to read.
 */
#include "tools/dravo-table/tolvic_seat_hands.h"

#include "platform/testing/mouse_input.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog_manager.h"
#include "platform/win/window.h"

namespace dravo_table {

namespace {

// The dialogs of the client, known by a control only they have.
constexpr int kRequestAgree = 1116, kRequestRefuse = 1117, kRequestText = 1118;
constexpr int kResultLine = 1105;
constexpr int kSaveOption = 1081;
constexpr int kRuleOk = 1104;

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

}  // namespace

SeatHands::SeatHands()
    : m_Hook([this](HWND modal) { return OnIdle(modal); }) {
  m_PreviousBoxes = platform::win::SetMessageBoxResponder(
      [this](const platform::win::MessageBoxInfo& box) -> std::optional<int> {
        boxes.push_back(Utf8(box.caption) + "|" + Utf8(box.text));
        // The low four bits hold the button set, so icon flags drop out: MB_YESNO with
        // MB_ICONQUESTION is 0x24, and the mask leaves 4, MB_YESNO.
        const UINT buttons = box.type & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
      });
  m_PreviousFiles = platform::ui::SetFileDialogResponder(
      [this](const platform::ui::FileDialogRequest& request) -> std::optional<std::string> {
        const std::string& path = request.defaultExtension == "txt" ? exportPath : recordPath;
        if (path.empty()) return std::nullopt;
        return path;
      });
}

// Puts back the responders that were in place before, so objects that overlap must be destroyed in
// reverse order.
SeatHands::~SeatHands() {
  platform::win::SetMessageBoxResponder(m_PreviousBoxes);
  platform::ui::SetFileDialogResponder(m_PreviousFiles);
}

void SeatHands::ClickAt(HWND window, POINT point) { platform::testing::MouseClickAt(window, point); }

bool SeatHands::ClickButton(HWND parent, int id) {
  HWND button = ::GetDlgItem(parent, id);
  if (!button || !::IsWindowVisible(button) || !::IsWindowEnabled(button)) return false;
  RECT r{};
  ::GetClientRect(button, &r);
  // A client rectangle starts at 0,0, so half of right and bottom is the centre: 80 by 24 gives
  // 40,12.
  ClickAt(button, POINT{r.right / 2, r.bottom / 2});
  return true;
}

bool SeatHands::OnIdle(HWND modal) {
  // A dialog that does not close after a few clicks is ended, so the seat never hangs in it.
  if (modal != m_Answering) {
    m_Answering = modal;
    m_Tries = 0;
  }
  // Three attempts per window; the fourth call in a row for the same one cancels it.
  if (++m_Tries > 3) {
    ::EndDialog(modal, IDCANCEL);
    return true;
  }
  // Counts attempts, so a dialog still open after a click is counted again, and a request's
  // question is stored again.
  ++dialogs;
  if (::GetDlgItem(modal, kRequestAgree)) {
    const std::string question = Utf8(platform::testing::ControlText(modal, kRequestText));
    questions.push_back(question);
    if (onDialog) onDialog(modal, "request");
    return ClickButton(modal, agree(question) ? kRequestAgree : kRequestRefuse) ||
           (::EndDialog(modal, 0), true);
  }
  if (::GetDlgItem(modal, kResultLine)) {
    if (onDialog) onDialog(modal, "result");
    return ClickButton(modal, IDOK) || (::EndDialog(modal, 1), true);
  }
  if (::GetDlgItem(modal, kSaveOption)) {
    if (onDialog) onDialog(modal, "save");
    return ClickButton(modal, IDOK) || (::EndDialog(modal, 1), true);  // "保存"
  }
  if (::GetDlgItem(modal, kRuleOk)) {
    if (onDialog) onDialog(modal, "rule");
    return ClickButton(modal, kRuleOk) || (::EndDialog(modal, 1), true);
  }
  ::EndDialog(modal, IDCANCEL);
  return true;
}

}  // namespace dravo_table
