/*
 * Feeds the responder for message boxes from a queue of hooks, where a fixed answer is just a hook
 * that returns at once. The constructor installs Respond and keeps the previous responder for the
 * destructor to put back, so nested scripts must end in reverse order of creation. The mutex
 * guards the queue and the records.
 */
#include "platform/testing/message_box_script.h"

#include <algorithm>

namespace platform::testing {

MessageBoxScript::MessageBoxScript() {
  m_Previous =
      platform::win::SetMessageBoxResponder([this](const ShownBox& box) { return Respond(box); });
}

MessageBoxScript::~MessageBoxScript() { platform::win::SetMessageBoxResponder(m_Previous); }

MessageBoxScript& MessageBoxScript::Answer(int answer) {
  return AnswerWhen([answer](const ShownBox&) { return std::optional<int>(answer); });
}

MessageBoxScript& MessageBoxScript::AnswerWhen(Hook hook) {
  std::lock_guard lock(m_Mutex);
  m_Queue.push_back(std::move(hook));
  return *this;
}

std::optional<int> MessageBoxScript::Respond(const ShownBox& box) {
  Hook hook;
  {
    std::lock_guard lock(m_Mutex);
    auto open = std::find_if(m_Open.begin(), m_Open.end(),
                             [&](const auto& entry) { return entry.first == box.serial; });
    if (open == m_Open.end()) {
      // First look at this box: it takes the next entry.
      if (m_Queue.empty()) {
        ++m_Unscripted;
        ShownBox seen = box;
        seen.answer = platform::win::MessageBoxDefaultAnswer(box.type);
        m_Shown.push_back(seen);
        return seen.answer;
      }
      // Tied to the box's serial, so later calls for this box find the same hook while a nested
      // box takes the next entry.
      m_Open.emplace_back(box.serial, std::move(m_Queue.front()));
      m_Queue.pop_front();
      open = m_Open.end() - 1;
    }
    // A copy, since a nested box may grow m_Open and move its elements while the hook runs.
    hook = open->second;
  }
  std::optional<int> answer = hook(box);  // outside the lock: the hook may open boxes itself
  // Without an answer the entry stays in m_Open for the next call.
  if (answer) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Open, [&](const auto& entry) { return entry.first == box.serial; });
    ShownBox seen = box;
    seen.answer = *answer;
    m_Shown.push_back(seen);
  }
  return answer;
}

std::vector<ShownBox> MessageBoxScript::Shown() const {
  std::lock_guard lock(m_Mutex);
  return m_Shown;
}

size_t MessageBoxScript::Unanswered() const {
  std::lock_guard lock(m_Mutex);
  return m_Queue.size();
}

size_t MessageBoxScript::Unscripted() const {
  std::lock_guard lock(m_Mutex);
  return m_Unscripted;
}

}  // namespace platform::testing
