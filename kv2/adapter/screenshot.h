// The screenshot saver: the whole screen as a JPEG picture (quality 100) under a "Snap" folder
// of the current directory, named after the time, the game and the hall program's version.
// The picture is first written as a 16-bit bitmap, converted and the bitmap removed; when the
// conversion fails the bitmap is kept and its path answered, and when nothing could be written
// the answer is empty.
#pragma once

#include <string>

std::string gfunc_SaveScreenShot(const std::string& gameName);

// Makes every folder of `path` up to its last backslash (the file name is not made). False for
// a path longer than 260 characters; otherwise the result of the last folder (an existing one
// counts as made).
bool CreateDirectoryChain(const std::string& path);

// `text` with the characters a file name cannot hold (\ / : * ? " < > | and control bytes)
// replaced by '_', whole GBK characters kept.
std::string FileNamePart(const std::string& text);
