/*
 * Fills a format with a name in two snprintf passes: the first measures, the second writes.
 */
#include "tolvic/view/bounded_text.h"

#include <cstdio>

namespace tolvic {

std::string FormatName(const std::string& format, const std::string& name) {
  const int needed = std::snprintf(nullptr, 0, format.c_str(), name.c_str());
  if (needed <= 0) return {};
  // One byte more for the terminator, which the resize removes.
  std::string out(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(out.data(), out.size(), format.c_str(), name.c_str());
  out.resize(static_cast<size_t>(needed));
  return out;
}

}  // namespace tolvic
