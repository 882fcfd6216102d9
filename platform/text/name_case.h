// Names compared without regard to letter case, as the system compares them in code page 936
// (path components, window class and property names, environment variables, registry keys,
// CString::CompareNoCase): the ASCII letters of single-byte characters fold; both bytes of a
// double-byte GBK character compare exactly, since its second byte may look like a letter
// ("\x81\x41" and "\x81\x61" are two different characters). Names on the Linux side are
// UTF-8, whose multi-byte characters hold no ASCII bytes: there every ASCII letter folds.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

enum class NameBytes { Gbk, Utf8 };

// <0, 0 or >0 as the folded names order (letters fold to lower case; bytes compare unsigned).
int CompareNamesIgnoringCase(std::string_view a, std::string_view b,
                             NameBytes bytes = NameBytes::Gbk);
inline bool SameNameIgnoringCase(std::string_view a, std::string_view b,
                                 NameBytes bytes = NameBytes::Gbk) {
  return a.size() == b.size() && CompareNamesIgnoringCase(a, b, bytes) == 0;
}
// True when `s` begins with `prefix` (ignoring case) and the prefix ends on a character.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix);
// The name with the letters of its single-byte characters in lower case: a key under which
// SameNameIgnoringCase names are one.
std::string FoldNameCase(std::string_view name);

}  // namespace platform::text
