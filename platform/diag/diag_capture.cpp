/*
 * Collects diagnostics lines in memory while a ScopedCapture lives, by exchanging the sink and the
 * switches and putting both back at the end, so nested captures must end innermost first.
 */
#include "platform/diag/diag_capture.h"

namespace platform::diag {

ScopedCapture::ScopedCapture(std::string_view spec) : m_PreviousSpec(CurrentSpec()) {
  // Goes in before Configure, so a warn line about a malformed item of `spec` is collected here
  // too.
  m_PreviousSink = SetSink([this](const Line& line) {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back(line);
  });
  Configure(spec);
  ForgetShownFixmes();
}

ScopedCapture::~ScopedCapture() {
  Configure(m_PreviousSpec);
  // The capturing sink holds `this`, so it must be replaced before the members are destroyed.
  SetSink(std::move(m_PreviousSink));
}

std::vector<Line> ScopedCapture::Lines() const {
  std::lock_guard lock(m_Mutex);
  return m_Lines;
}

std::vector<Line> ScopedCapture::Lines(std::string_view channel) const {
  std::lock_guard lock(m_Mutex);
  std::vector<Line> out;
  for (const auto& line : m_Lines) {
    if (line.channel == channel) out.push_back(line);
  }
  return out;
}

size_t ScopedCapture::Count(std::string_view channel, Level level,
                            std::string_view fragment) const {
  std::lock_guard lock(m_Mutex);
  size_t n = 0;
  for (const auto& line : m_Lines) {
    if (line.channel == channel && line.level == level &&
        line.text.find(fragment) != std::string::npos) {
      ++n;
    }
  }
  return n;
}

}  // namespace platform::diag
