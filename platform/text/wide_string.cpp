/*
 * Accumulates digits in a long long and clamps as it goes, so digit strings of any length cannot
 * overflow it.
 */
#include "platform/text/wide_string.h"

#include <climits>

int _wtoi(const char16_t* text) {
  if (text == nullptr) return 0;
  while (*text == u' ' || *text == u'\t' || *text == u'\n' || *text == u'\r' || *text == u'\v' ||
         *text == u'\f') {
    ++text;
  }
  bool negative = false;
  if (*text == u'+' || *text == u'-') negative = *text++ == u'-';
  long long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    value = value * 10 + (*text - u'0');
    // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN after negation.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
