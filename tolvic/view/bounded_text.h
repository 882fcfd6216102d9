// Texts the view formats for its fixed-size buffers (GBK): cuts without splitting a
// double-byte character (platform/text/gbk_cut.h), and a system format filled with a name.
#pragma once

#include <string>

#include "platform/text/gbk_cut.h"

namespace tolvic {

using platform::text::CopyGbk;
using platform::text::CutGbk;

// A system format with one "%s" filled with `name` (outside text, never a format itself).
std::string FormatName(const std::string& format, const std::string& name);

}  // namespace tolvic
