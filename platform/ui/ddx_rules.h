// The rules of dialog data exchange that need no window: reading a whole number from a
// control's text and the messages the class library shows when a field is refused.
#pragma once

#include <string>
#include <string_view>

namespace platform::ui {

// A whole number: optional blanks, an optional sign, at least one digit, optional blanks,
// nothing else, within the range of int. Answers false (and leaves `value` alone) otherwise.
bool ParseDialogInt(std::string_view text, int& value);

// The standard messages (GBK): not a number, and out of [min, max].
const std::string& IntegerPromptText();
std::string IntegerRangeText(int min, int max);

}  // namespace platform::ui
