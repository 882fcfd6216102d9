/*
 * Answers the message boxes, file dialogs and time dialog of a client's game in place of a person,
 * following PlayerSettings. Install hooks the callbacks into the platform layer and the destructor
 * puts the former responders back. The callbacks work on Impl through a raw pointer, which stays
 * valid because Impl lives on the heap until after that. What was answered is noted as text lines,
 * which Seen copies out under the mutex.
 */
#include "tools/dravo-table/kerrow25_player.h"

#include <map>
#include <random>

#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/modal_hooks.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

namespace dravo_table {

namespace {

// A box without a yes button is accepted with OK.
int Yes(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; }
int No(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "10:00/3:00/0:15" as the six fields the dialog shows (minutes and seconds, as typed).
std::vector<std::string> Fields(const std::string& rule) {
  // Gives six entries for any input, with missing parts left empty: "5/3:00" becomes "5", "", "3",
  // "00", "", "".
  std::vector<std::string> out;
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? rule.find('/', at) : rule.size();
    const std::string part = rule.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t colon = part.find(':');
    out.push_back(part.substr(0, colon));
    out.push_back(colon == std::string::npos ? "" : part.substr(colon + 1));
    at = end == std::string::npos ? rule.size() : end + 1;
  }
  return out;
}

// An empty field counts as 0, so it equals a typed "0" or "00"; text that is no number gives -1.
int Value(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return -1;
  }
}

constexpr int kEdits[6] = {2, 3, 4, 5, 6, 7};
constexpr int kOk = 50, kQuit = 51;

}  // namespace

struct Kerrow25Player::Impl {
  PlayerSettings settings;
  std::mt19937 rng;
  mutable std::mutex mutex;
  std::vector<std::string> seen;
  size_t saved = 0;
  std::string timeRefused;
  std::map<HWND, int> timeDialogs;  // 1: 确定 pressed once
  platform::win::MessageBoxResponder previousBoxes;
  platform::ui::FileDialogResponder previousFiles;
  std::unique_ptr<platform::ui::ScopedModalIdleHook> hook;
  std::unique_ptr<platform::ui::ScopedModalLoopObserver> observer;
  bool installed = false;

  void Note(std::string line) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(line));
  }

  std::optional<int> Box(const platform::win::MessageBoxInfo& box) {
    // The box's text arrives in GBK, while the prefixes compared below are UTF-8.
    const std::string text = platform::text::GbkToUtf8(box.text);
    int answer = Yes(box.type);
    const bool request = StartsWith(text, "用户请求求和") || StartsWith(text, "用户请求悔棋");
    // Random answers apply to draw and undo requests alone; a request to swap seats is still
    // declined.
    if (request && settings.randomAnswers) {
      // The lock ends with this block because Note takes the same mutex, which is not recursive.
      std::lock_guard lock(mutex);
      answer = rng() % 2 == 0 ? Yes(box.type) : No(box.type);
    } else if (StartsWith(text, "用户请求求和")) {
      // A draw is accepted only in a run that is meant to end in one.
      answer = settings.end == EndMode::Draw ? Yes(box.type) : No(box.type);
    } else if (StartsWith(text, "用户请求悔棋") || StartsWith(text, "用户请求交换座位")) {
      answer = No(box.type);
    }
    Note("box " + text + " -> " + std::to_string(answer));
    return answer;
  }

  std::optional<std::string> File(const platform::ui::FileDialogRequest& request) {
    // Only a save dialog is answered, and only when there is a path to give it.
    if (request.open || settings.recordPath.empty()) return std::nullopt;
    Note("save record " + settings.recordPath);
    std::lock_guard lock(mutex);
    ++saved;
    return settings.recordPath;
  }

  // The time dialog: its six edit boxes (2-7) and its two buttons (50, 51).
  bool Modal(HWND modal) {
    using platform::testing::Control;
    // The hook is called for other modal windows too; the OK button with the first and last edit
    // box marks the time dialog.
    if (!Control(modal, kOk) || !Control(modal, kEdits[0]) || !Control(modal, kEdits[5])) return false;
    // A dialog seen for the first time starts at 0. From there 1 means it was answered once, and 2
    // that its values were not taken and quit was pressed.
    int& state = timeDialogs[modal];
    // Enabled boxes mean that this seat proposes the times; disabled ones show a proposal it can
    // only accept or decline.
    const bool editable = ::IsWindowEnabled(Control(modal, kEdits[0])) != FALSE;
    if (editable) {
      if (settings.time == "none") return false;  // red never answers: the dialog runs out
      if (state == 1) {
        // Still open after 确定: the dialog did not take these values.
        {
          std::lock_guard lock(mutex);
          timeRefused = settings.time;
        }
        Note("time " + settings.time + " kept by the dialog -> 退出");
        state = 2;
        platform::testing::ClickControl(modal, kQuit);
        return true;
      }
      if (state != 0) return false;
      const auto fields = Fields(settings.time);
      for (int i = 0; i < 6; ++i) ::SetWindowTextA(Control(modal, kEdits[i]), fields[static_cast<size_t>(i)].c_str());
      Note("time " + settings.time + " -> 确定");
      // Set before the click, so that a call of this hook during or after the click already finds
      // the first press counted.
      state = 1;
      platform::testing::ClickControl(modal, kOk);
      return true;
    }
    if (state != 0) return false;
    state = 1;
    const auto own = Fields(settings.time);
    bool same = true;
    for (int i = 0; i < 6; ++i) {
      // Compared as numbers, so that "0:15" matches a dialog showing "00" and "15". One differing
      // field is enough to decline.
      same = same && Value(platform::testing::ControlText(modal, kEdits[i])) == Value(own[static_cast<size_t>(i)]);
    }
    Note(std::string("time proposal ") + (same ? "-> 确定" : "-> 退出"));
    platform::testing::ClickControl(modal, same ? kOk : kQuit);
    return true;
  }
};

Kerrow25Player::Kerrow25Player(PlayerSettings settings) : m_Impl(std::make_unique<Impl>()) {
  m_Impl->settings = std::move(settings);
  // The same seed gives the same series of random answers.
  m_Impl->rng.seed(m_Impl->settings.seed);
}

Kerrow25Player::~Kerrow25Player() {
  // Without Install there are no former responders to restore, and setting the empty ones would
  // clear those of someone else.
  if (!m_Impl->installed) return;
  platform::win::SetMessageBoxResponder(std::move(m_Impl->previousBoxes));
  platform::ui::SetFileDialogResponder(std::move(m_Impl->previousFiles));
  m_Impl->observer.reset();
  m_Impl->hook.reset();
}

// To be called once: a second call would store this player's own responders as the former ones,
// and the destructor would then put them back.
void Kerrow25Player::Install() {
  Impl* impl = m_Impl.get();
  impl->previousBoxes =
      platform::win::SetMessageBoxResponder([impl](const platform::win::MessageBoxInfo& b) { return impl->Box(b); });
  impl->previousFiles = platform::ui::SetFileDialogResponder(
      [impl](const platform::ui::FileDialogRequest& r) { return impl->File(r); });
  impl->hook = std::make_unique<platform::ui::ScopedModalIdleHook>([impl](HWND modal) { return impl->Modal(modal); });
  impl->observer = std::make_unique<platform::ui::ScopedModalLoopObserver>([impl](HWND modal, bool started) {
    if (!started) impl->timeDialogs.erase(modal);  // a window handle may come again
  });
  impl->installed = true;
}

std::vector<std::string> Kerrow25Player::Seen() const {
  std::lock_guard lock(m_Impl->mutex);
  return m_Impl->seen;
}

size_t Kerrow25Player::RecordsSaved() const {
  std::lock_guard lock(m_Impl->mutex);
  return m_Impl->saved;
}

std::string Kerrow25Player::TimeRefused() const {
  std::lock_guard lock(m_Impl->mutex);
  return m_Impl->timeRefused;
}

}  // namespace dravo_table
