/*
 * Compares, prefix-tests and folds names byte by byte, reading a GBK lead byte and its trail as
 * one unit so that a trail in the letter range is left alone. StartsWithIgnoringCase relies on
 * CompareNamesIgnoringCase through SameNameIgnoringCase.
 */
#include "platform/text/name_case.h"

#include <algorithm>

#include "platform/text/gbk.h"

namespace platform::text {
namespace {

// ASCII arithmetic only: 'A' (65) becomes 'a' (97), and bytes from 0x80 up pass unchanged.
unsigned char Lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

int Order(unsigned char x, unsigned char y) { return x < y ? -1 : (x > y ? 1 : 0); }

}  // namespace

int CompareNamesIgnoringCase(std::string_view a, std::string_view b, NameBytes bytes) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (bytes == NameBytes::Gbk && IsGbkLeadByte(x) && i + 1 < a.size()) {
      // Equal so far, so both names are at the start of a character here.
      if (x != y) return Order(x, y);
      // `b` may end after the lead byte: "\x81\x41" against "\x81" breaks here and the lengths
      // decide, giving 1.
      if (++i == n) break;
      const auto tx = static_cast<unsigned char>(a[i]);
      const auto ty = static_cast<unsigned char>(b[i]);
      if (tx != ty) return Order(tx, ty);
      continue;
    }
    if (Lower(x) != Lower(y)) return Order(Lower(x), Lower(y));
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // The prefix must end where a character of `s` ends.
  size_t i = 0;
  // Steps by whole characters, so a prefix ending mid-character is overshot: "\xC6" against
  // "\xC6\xE5X" leaves i at 2, not 1.
  while (i < prefix.size()) {
    i += IsGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
  }
  return i == prefix.size() && SameNameIgnoringCase(s.substr(0, prefix.size()), prefix);
}

std::string FoldNameCase(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (IsGbkLeadByte(c) && i + 1 < out.size()) {
      ++i;
    } else {
      out[i] = static_cast<char>(Lower(c));
    }
  }
  return out;
}

}  // namespace platform::text
