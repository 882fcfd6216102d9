/*
 * Cuts GBK text into rows without splitting a character, and takes the folder from a GBK path by
 * way of UTF-16, where no character contains a backslash byte.
 */
#include "kv2/client/screenshot_notice.h"

#include "platform/files/path_text.h"
#include "platform/text/gbk.h"

namespace {
constexpr size_t kRowBytes = 50;
}

std::vector<std::string> SplitNoticeRows(std::string_view gbk) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < gbk.size()) {
    // Walk whole characters from the row's start: a trail byte can look like a lead byte.
    size_t end = start;
    while (end < gbk.size()) {
      const bool pair =
          platform::text::IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) && end + 1 < gbk.size();
      const size_t length = pair ? 2 : 1;
      // With 49 bytes taken, a pair would make 51, so the row closes at 49.
      if (end + length - start > kRowBytes) break;
      end += length;
    }
    rows.emplace_back(gbk.substr(start, end - start));
    start = end;
  }
  return rows;
}

std::string ScreenshotFolder(std::string_view gbkPath) {
  std::u16string wide = platform::text::GbkToUtf16(gbkPath);
  wide.push_back(u'\0');
  PathRemoveFileSpecW(wide.data());
  // The call shortened the text in place with an earlier terminator; this drops the rest.
  wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
  return platform::text::Utf16ToGbk(wide);
}
