/*
 * Turns what the board reports or asks into plain lists that a test can compare, with text
 * converted from GBK to UTF-8 on the way in.
 */
#include "tolvic/board/testing/recorders.h"

#include "platform/text/gbk.h"

namespace tolvic::testing {

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

void RecordingOwner::Record(bool link, int cmd, const void* data, int len) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The payload is copied, so a record stays valid after the caller's buffer is gone; null data
  // gives an empty payload whatever len says.
  sent.push_back(
      {link, cmd, bytes ? std::vector<uint8_t>(bytes, bytes + len) : std::vector<uint8_t>()});
}

void RecordingOwner::OnBoardNotify(int kind, const void* data) {
  // Only kind 1 is read as zero-terminated text; other kinds leave no trace.
  if (kind == 1) lines.push_back(Utf8(static_cast<const char*>(data)));
}

std::vector<SentCmd> RecordingOwner::Site(int cmd) const {
  std::vector<SentCmd> out;
  for (const auto& s : sent) {
    if (!s.link && s.cmd == cmd) out.push_back(s);
  }
  return out;
}

std::vector<uint8_t> RecordingOwner::SiteBytes(int cmd) const {
  std::vector<uint8_t> out;
  for (const auto& s : Site(cmd)) out.insert(out.end(), s.data.begin(), s.data.end());
  return out;
}

void ScriptedPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                  unsigned icon) {
  boxes.push_back(Utf8(caption) + "|" + Utf8(text));
  icons.push_back(icon);
}

int ScriptedPrompts::AskRequest(const std::string& text) {
  questions.push_back(Utf8(text));
  // An empty queue, kRefuse and kTimeout all return 0, so the caller cannot tell them apart.
  if (answers.empty()) return 0;
  Answer a = answers.front();
  answers.pop_front();
  return a == Answer::kAgree ? 1 : 0;
}

}  // namespace tolvic::testing
