/*
 * Parses the whole numbers typed into dialog fields and words the messages for refused ones.
 */
#include "platform/ui/ddx_rules.h"

#include <climits>
#include <cstdio>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool ParseDialogInt(std::string_view text, int& value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i++] - '0');
    // One more than INT_MAX is let through here because it is the magnitude of INT_MIN:
    // "-2147483648" passes, while "2147483648" is refused once the sign is known. Stopping inside
    // the loop also keeps v from overflowing on a long run of digits.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
    ++digits;
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (digits == 0 || i != text.size()) return false;
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

const std::string& IntegerPromptText() { return GBK_TEXT("请输入一个整数。"); }

std::string IntegerRangeText(int min, int max) {
  char buf[128];
  std::snprintf(buf, sizeof buf, GBK_TEXT("请输入一个在 %d 和 %d 之间的整数。").c_str(), min, max);
  return buf;
}

}  // namespace platform::ui
