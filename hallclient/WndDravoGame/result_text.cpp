/*
 * Fills the places of a GBK text and cuts texts to a buffer's size, working on bytes but keeping
 * two-byte characters whole.
 */
#include "hallclient/WndDravoGame/result_text.h"

#include "platform/text/gbk.h"
#include "platform/text/gbk_cut.h"

namespace hallclient::wnd {

std::string FillText(const std::string& gbkFormat, std::initializer_list<std::string> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < gbkFormat.size(); ++i) {
    const char c = gbkFormat[i];
    if (c == '%' && i + 1 < gbkFormat.size() && (gbkFormat[i + 1] == 's' || gbkFormat[i + 1] == 'd')) {
      // The scan covers the format alone, so inserted text is not searched for places.
      if (next != args.end()) out += *next++;
      ++i;
      continue;
    }
    out += c;
    // A GBK trail byte may look like '%': copy the pair whole.
    if (platform::text::IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < gbkFormat.size()) out += gbkFormat[++i];
  }
  return out;
}

std::string Bounded(const std::string& text, size_t bufferSize) {
  // Without this, 0 - 1 would wrap to the largest size_t and nothing would be cut.
  if (bufferSize == 0) return {};
  return std::string(platform::text::CutGbk(text, bufferSize - 1));
}

}  // namespace hallclient::wnd
