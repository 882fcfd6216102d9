// Fuzzes the skin layout's text readers and the screenshot notice: the first byte picks the
// reader, the rest is its text. Points and rectangles keep what they read and never invent a
// value; the move counter's format is the skin's only when it holds one "%d", and its text
// stays within its buffer; notice rows join back to the text, each at most 50 bytes, and none
// ends inside a character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kv2/client/board_layout.h"
#include "kv2/client/screenshot_notice.h"
#include "platform/text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      float x = -7, y = -7;
      const bool ok = ParsePoint(text, &x, &y);
      if (!ok && x == -7 && y != -7) __builtin_trap();  // y is never read before x
      break;
    }
    case 1: {
      float v[4] = {-100, -100, -100, -100};
      const bool ok = ParseFloatRect(text, &v[0], &v[1], &v[2], &v[3]);
      for (int i = 1; i < 4; ++i) {
        if (v[i - 1] == -100 && v[i] != -100 && !ok && text.find("-100") == std::string::npos) __builtin_trap();
      }
      break;
    }
    case 2: {
      const std::string checked = CheckedStepFormat(text);
      if (checked != text && checked != "%d") __builtin_trap();
      const std::string shown = FormatStepCounter(text, 123456);
      if (shown.size() > 259) __builtin_trap();
      // A skin text has no NUL; before one, the number shows unless the text fills the buffer.
      if (text.find('\0') == std::string::npos && shown.find("123456") == std::string::npos &&
          shown.size() < 253) {
        __builtin_trap();
      }
      break;
    }
    case 3: {
      std::string joined;
      for (const std::string& row : SplitNoticeRows(text)) {
        if (row.empty() || row.size() > 50) __builtin_trap();
        // Walking the row by characters ends exactly at its end (or one byte of a lead byte
        // that was the text's last).
        size_t i = 0;
        while (i < row.size()) {
          i += platform::text::IsGbkLeadByte(static_cast<unsigned char>(row[i])) ? 2 : 1;
        }
        if (i != row.size() && joined.size() + row.size() != text.size()) __builtin_trap();
        joined += row;
      }
      if (joined != text) __builtin_trap();
      break;
    }
  }
  return 0;
}
