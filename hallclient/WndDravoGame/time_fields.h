// The six fields of the time-settings dialog (minutes and seconds of game, step and read
// time) as the proposing player types them. A field holds digits only (empty reads as 0):
// minutes 0-999, seconds 0-59. The proposal holds when game >= step >= read >= 1 second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hallclient::wnd {

struct TimeProposal {
  uint32_t gameSeconds = 0, stepSeconds = 0, readSeconds = 0;
};

// The value of one field, or none for text that is not a number in range.
std::optional<int> ReadTimeField(const std::u16string& text, bool minutes);
// The proposal of the six fields (minutes, seconds of game, step, read), or none.
std::optional<TimeProposal> ReadTimeProposal(const std::u16string fields[6]);
// "10:00/3:00/0:15" (minutes:seconds of game, step, read), or none.
std::optional<TimeProposal> ParseTimeRule(const std::string& text);

}  // namespace hallclient::wnd
