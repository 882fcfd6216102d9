/*
 * Cuts "$"-terminated fields from a bounded copy of the text, so an unterminated buffer is not
 * read past the limit.
 */
#include "kv2/client/view_command_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

bool ParseViewCommandText(const char* text, int count, std::array<int, 4>& numbers) {
  numbers.fill(0);
  if (text == nullptr) return false;
  const std::string bounded(text, strnlen(text, kViewCommandTextMax));
  if (count > 4) count = 4;
  size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const size_t end = bounded.find('$', start);
    // "12$7" with a count of 2 gives 12 and 0: the unfinished 7 ends the loop and its slot keeps
    // the initial zero.
    if (end == std::string::npos) break;
    const std::string field = bounded.substr(start, end - start);
    errno = 0;
    long v = std::strtol(field.c_str(), nullptr, 10);  // like atoi: leading digits, else 0
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    numbers[static_cast<size_t>(i)] = static_cast<int>(v);
    start = end + 1;
  }
  return true;
}
