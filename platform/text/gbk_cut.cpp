#include "platform/text/gbk_cut.h"

#include <cstring>

#include "platform/text/gbk.h"

namespace platform::text {

std::string_view CutGbk(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    const bool lead = IsGbkLeadByte(static_cast<unsigned char>(text[end]));
    // A lead byte whose trail is missing is half a character: it is never kept.
    if (lead && end + 1 >= text.size()) break;
    const size_t next = end + (lead ? 2 : 1);
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

void CopyGbk(char* out, size_t size, std::string_view text) {
  if (!out || size == 0) return;
  const std::string_view cut = CutGbk(text, size - 1);
  std::memcpy(out, cut.data(), cut.size());
  out[cut.size()] = '\0';
}

}  // namespace platform::text
