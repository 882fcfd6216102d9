// Scripted answers for message boxes. While a script object lives it answers every box, in
// order, from its queue: a fixed answer, or a hook called again and again while the box is
// open (it may run code, e.g. move virtual time or wait for another thread) until it returns
// an answer. A box that finds the queue empty gets its default button and is counted as
// unscripted. The script also lists every box it saw.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <deque>
#include <vector>

#include "platform/win/message_box.h"

namespace platform::testing {

using ShownBox = platform::win::MessageBoxInfo;

class MessageBoxScript {
 public:
  using Hook = std::function<std::optional<int>(const ShownBox&)>;

  MessageBoxScript();
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  MessageBoxScript& Answer(int answer);
  MessageBoxScript& AnswerWhen(Hook hook);

  // Boxes seen so far (with the answer they got), in order.
  std::vector<ShownBox> Shown() const;
  size_t Unanswered() const;  // queue entries not used yet
  size_t Unscripted() const;  // boxes that found the queue empty

 private:
  std::optional<int> Respond(const ShownBox& box);

  mutable std::mutex m_Mutex;
  std::deque<Hook> m_Queue;
  std::vector<ShownBox> m_Shown;
  size_t m_Unscripted = 0;
  // The entries answering the boxes open now (boxes can nest), by box serial.
  std::vector<std::pair<uint64_t, Hook>> m_Open;
  platform::win::MessageBoxResponder m_Previous;
};

}  // namespace platform::testing
