/*
 * Splits UTF-8 text into character messages for a wide or an ANSI window, and tells whether a key
 * press already accounts for the text.
 */
#include "platform/live/live_text.h"

#include "platform/text/gbk.h"
#include "platform/win/win_constants.h"

namespace platform::live {

std::vector<CharMessage> CharMessagesFor(std::string_view utf8, bool unicodeWindow) {
  std::vector<CharMessage> out;
  const std::u16string units = platform::text::Utf8ToUtf16(utf8);
  if (unicodeWindow) {
    for (char16_t u : units) out.push_back({WM_CHAR, static_cast<WPARAM>(u)});
    return out;
  }
  for (size_t i = 0; i < units.size(); ++i) {
    // A surrogate pair is one character; GBK has no such characters, so both go together.
    const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size();
    const std::u16string one = units.substr(i, pair ? 2 : 1);
    if (pair) ++i;
    if (one.size() == 1 && one[0] < 0x80) {
      out.push_back({WM_CHAR, static_cast<WPARAM>(one[0])});
      continue;
    }
    const std::string gbk = platform::text::Utf16ToGbk(one);
    // Two bytes travel in one message, lead byte high: 0xBA and 0xEC become 0xBAEC. The casts to
    // unsigned char stop sign extension from spoiling the code.
    if (gbk.size() == 2 && platform::text::IsGbkLeadByte(static_cast<unsigned char>(gbk[0]))) {
      const WPARAM code = (static_cast<WPARAM>(static_cast<unsigned char>(gbk[0])) << 8) |
                          static_cast<unsigned char>(gbk[1]);
      out.push_back({WM_IME_CHAR, code});
    } else if (gbk.size() == 1 && static_cast<unsigned char>(gbk[0]) >= 0x80) {
      out.push_back({WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(gbk[0]))});
    }
  }
  return out;
}

// Matches only a single byte that the key itself gives: 'Q' without Shift matches "q", while "!"
// does not match '1'. A key of 0 matches nothing, so input-method text passes.
bool TypedByKey(std::string_view utf8, int virtualKey, bool shift) {
  if (utf8.size() != 1) return false;
  const char c = utf8[0];
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    return c == (shift ? virtualKey : virtualKey - 'A' + 'a');
  }
  if (virtualKey >= '0' && virtualKey <= '9') return c == virtualKey;
  return virtualKey == VK_SPACE && c == ' ';
}

}  // namespace platform::live
