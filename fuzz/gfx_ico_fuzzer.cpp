// Feeds arbitrary bytes to the icon and cursor reader: it must refuse or decode, never crash
// or overread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/ico_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::gfx::IconPicture out;
  std::string error;
  platform::gfx::DecodeIco(std::span<const uint8_t>(data, size), out, error);
  return 0;
}
