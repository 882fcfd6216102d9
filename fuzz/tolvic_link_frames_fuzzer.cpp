// The server's reader of link frames. Input: two bytes of start word, then chunks of
// [command][length][frame bytes], read in order by one reader (so the chain check and every
// command's shape are reached); each chunk is also descrambled and read on its own.
#include <cstddef>
#include <cstdint>

#include "hosts/tolvic/wire/link_frames.h"
#include "platform/diag/diag.h"

using namespace tolvic;
using namespace tolvic::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::diag::SetSink([](const platform::diag::Line&) {});
    return true;
  }();
  (void)quiet;
  if (size < 2) return 0;
  LinkFrameReader reader(static_cast<uint16_t>(data[0] | (data[1] << 8)));
  size_t i = 2;
  while (i + 2 <= size) {
    const int command = data[i];
    const size_t length = data[i + 1];
    i += 2;
    const size_t n = length < size - i ? length : size - i;
    const Bytes frame(data + i, n);
    i += n;
    LinkCommand read;
    reader.Read(command, frame, read);
    LinkFrame alone;
    if (Descramble(command, frame, alone)) ReadLinkCommand(alone, read);
  }
  return 0;
}
