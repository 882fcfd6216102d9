// Feeds arbitrary bytes to the TGA reader: it must refuse or decode, never crash or overread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::gfx::Surface out;
  std::string error;
  platform::gfx::DecodeTga(platform::gfx::ByteSpan(data, size), out, error);
  return 0;
}
