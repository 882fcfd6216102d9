// The system lines that tell where a screenshot went.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rows of at most 50 bytes (what the text box keeps of one line), each ending on a character
// boundary: a row ends at 49 bytes when its 50th byte would begin a double-byte character.
// A text of fewer than 50 bytes is one row; an empty text gives none.
std::vector<std::string> SplitNoticeRows(std::string_view gbk);
// The folder of a GBK file path (the last component removed, "C:\a\b.jpg" → "C:\a").
std::string ScreenshotFolder(std::string_view gbkPath);
