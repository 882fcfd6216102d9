// A Windows command line (GBK text) split into arguments the way the C runtime of Windows
// programs does: blanks separate arguments outside double quotes; 2n backslashes before a
// quote give n backslashes and the quote opens or closes quoting, 2n+1 give n and a literal
// quote; other backslashes are literal; "" inside quotes is a literal quote. A double-byte
// character is one unit (its trail byte may be 0x5C and is no backslash).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace platform::shell
