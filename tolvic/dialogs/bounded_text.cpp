/*
 * Cuts a GBK text to fit a buffer, stepping over whole characters.
 */
#include "tolvic/dialogs/bounded_text.h"

#include "platform/text/gbk.h"

namespace tolvic {

std::string BoundedGbk(std::string_view text, size_t bufferBytes) {
  if (bufferBytes == 0) return std::string();
  const size_t limit = bufferBytes - 1;
  size_t end = 0;
  while (end < text.size()) {
    const bool pair = platform::text::IsGbkLeadByte(static_cast<unsigned char>(text[end])) &&
                      end + 1 < text.size();
    const size_t next = end + (pair ? 2 : 1);
    // With 4 bytes the limit is 3: "ab" plus a pair stops at 2.
    if (next > limit) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

}  // namespace tolvic
