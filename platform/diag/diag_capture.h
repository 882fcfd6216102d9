// Tests read the diagnostics channel: a ScopedCapture sets the switches it is given (over the
// defaults, whatever DRAVO_DEBUG says), collects every line shown while it lives instead of
// writing it to stderr, and forgets which fixme lines were shown, so each call site reports
// again. On destruction the previous switches and sink come back.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/diag/diag.h"

namespace platform::diag {

class ScopedCapture {
 public:
  explicit ScopedCapture(std::string_view spec = "");
  ~ScopedCapture();
  ScopedCapture(const ScopedCapture&) = delete;
  ScopedCapture& operator=(const ScopedCapture&) = delete;

  // Every line so far, or those of one channel, in the order they came.
  std::vector<Line> Lines() const;
  std::vector<Line> Lines(std::string_view channel) const;
  // How many lines of `channel` and `level` hold `fragment`.
  size_t Count(std::string_view channel, Level level, std::string_view fragment = "") const;

 private:
  mutable std::mutex m_Mutex;
  std::vector<Line> m_Lines;
  std::string m_PreviousSpec;
  Sink m_PreviousSink;
};

}  // namespace platform::diag
