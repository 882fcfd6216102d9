/*
 * Turns minute and second texts into totals in seconds, refusing the whole input if one part is
 * bad. ParseTimeRule only cuts its string into six fields; ReadTimeProposal then checks them
 * through ReadTimeField, so both entry points obey the same limits.
 */
#include "hallclient/WndDravoGame/time_fields.h"

#include <cstdlib>

#include "platform/text/wide_string.h"

namespace hallclient::wnd {

std::optional<int> ReadTimeField(const std::u16string& text, bool minutes) {
  // Three characters at most keeps the conversion below far from overflow; it also refuses "0010",
  // though its value would fit.
  if (text.size() > 3) return std::nullopt;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const int value = text.empty() ? 0 : _wtoi(text.c_str());
  if (value < 0 || value > (minutes ? 999 : 59)) return std::nullopt;
  return value;
}

std::optional<TimeProposal> ReadTimeProposal(const std::u16string fields[6]) {
  uint64_t total[3];
  for (int i = 0; i < 3; ++i) {
    const auto m = ReadTimeField(fields[2 * i], true);
    const auto s = ReadTimeField(fields[2 * i + 1], false);
    if (!m || !s) return std::nullopt;
    total[i] = static_cast<uint64_t>(*m) * 60u + static_cast<uint64_t>(*s);
  }
  if (!(total[0] >= total[1] && total[1] >= total[2] && total[2] >= 1)) return std::nullopt;
  return TimeProposal{static_cast<uint32_t>(total[0]), static_cast<uint32_t>(total[1]),
                      static_cast<uint32_t>(total[2])};
}

std::optional<TimeProposal> ParseTimeRule(const std::string& text) {
  std::u16string fields[6];
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // The last part takes all remaining text, so a fourth part, as in "10:00/3:00/0:5/1", leaves
    // "5/1" as seconds and fails the digit check.
    const size_t end = i < 2 ? text.find('/', at) : text.size();
    if (end == std::string::npos) return std::nullopt;
    const std::string part = text.substr(at, end - at);
    const size_t colon = part.find(':');
    if (colon == std::string::npos) return std::nullopt;
    fields[2 * i] = std::u16string(part.begin(), part.begin() + static_cast<long>(colon));
    fields[2 * i + 1] = std::u16string(part.begin() + static_cast<long>(colon) + 1, part.end());
    at = end + 1;
  }
  return ReadTimeProposal(fields);
}

}  // namespace hallclient::wnd
