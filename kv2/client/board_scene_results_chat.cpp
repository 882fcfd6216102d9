// The board scene's chat lines, its own commands (Draw, Resign, ChatSend) and its keys
// (Enter sends the chat, Esc leaves the game).
#include <string>
#include <string_view>

#include "engines/hge/hge_keys.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/skin_dialog.h"
#include "platform/text/gbk_cut.h"

namespace {

constexpr DWORD kSelfChatColor = 0xFF03F965;
constexpr DWORD kOpponentChatColor = 0xFFFFFF00;
constexpr int kLineBytes = 50;
constexpr size_t kLineLongest = 259;  // what a line's 260-byte buffer holds
constexpr int kCloseWindowCommand = 13;

// UpdateTableButtons enables the controls 4, 5 and 45 by these same numbers, so a change here must
// be made there too.
enum : int { kDrawCommand = 4, kResignCommand = 5, kChatSendCommand = 45 };

}  // namespace

void CBoardScene::AddChatLine(const std::string& name, const char* text, DWORD color) {
  if (m_TextBox == nullptr) return;
  // The 259-byte limit covers the name and brackets as well: a six-byte name uses 8 bytes and
  // leaves 251 for the text. A null text gives the bracketed name alone.
  const std::string line = "[" + name + "]" + (text != nullptr ? text : "");
  const std::string cut(platform::text::CutGbk(line, kLineLongest));
  m_TextBox->AddText(cut.c_str(), kLineBytes, color);
}

void CBoardScene::AddSelfChat(const char* text) { AddChatLine(m_SelfName, text, kSelfChatColor); }

void CBoardScene::AddOpponentChat(const char* text) {
  AddChatLine(m_OpponentName, text, kOpponentChatColor);
}

void CBoardScene::OpenRequestDialog(const char* name, int group) {
  if (CSkinWindow* top = GetTopDialog()) top->GetGUI()->SetCursor(nullptr);
  auto* dialog = new CSkinDialog(name, true);
  CreateDialogControls(dialog, group);
  PushDialog(dialog);
}

void CBoardScene::SendChatInput() {
  if (m_ChatInput == nullptr) return;
  const char* typed = m_ChatInput->GetText();
  std::string_view text(typed != nullptr ? typed : "");
  // Only the first line is sent: "hi\r\nyou" gives "hi". Without a line break the search returns
  // npos and the whole text stays. Input that starts with a break counts as empty and is left in
  // the box.
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.empty()) return;
  // The view may point into the input's own buffer, so the text is copied before ClearText.
  const std::string line(text);
  m_ChatInput->ClearText();
  // The callback gets the address of a local string, so a receiver that keeps the text must copy
  // it.
  if (m_SendChat != nullptr) m_SendChat(&line);
  m_ChatInput->SetFocus();
}

bool CBoardScene::OnTableCommand(int id) {
  switch (id) {
    case kDrawCommand:
      OpenRequestDialog("dlgDraw", GROUP_DRAW);
      return true;
    case kResignCommand:
      OpenRequestDialog("dlgResign", GROUP_RESIGN);
      return true;
    case kChatSendCommand:
      SendChatInput();
      return true;
    default:
      return false;
  }
}

bool CBoardScene::OnTableKey(int key) {
  if (key == HGEK_ENTER) {
    // The command's answer is dropped: Enter counts as handled even when the input is empty and
    // nothing is sent.
    OnCommand(kChatSendCommand);
    return true;
  }
  if (key == HGEK_ESCAPE) {
    DispatchCommand(kCloseWindowCommand, this);
    return true;
  }
  return false;
}
