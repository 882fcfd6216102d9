// Arbitrary bytes through the format sniffer and the reader it picks: a picture decodes only
// under a format the sniffer named, within the size limits; a refusal says why and leaves the
// target as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/image_codec.h"

using namespace platform::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan bytes(data, size);
  const ImageFormat format = SniffImageFormat(bytes);
  const Surface marker(1, 1, 0x12345678);
  Surface out = marker;
  std::string error;
  if (DecodeImage(bytes, out, error)) {
    if (format == ImageFormat::Unknown) std::abort();
    if (!Surface::SizeAllowed(out.Width(), out.Height())) std::abort();
  } else {
    if (error.empty() || !(out == marker)) std::abort();
  }
  return 0;
}
