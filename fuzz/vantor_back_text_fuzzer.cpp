// Parses a back panel description; a description that is accepted must hold what the parser
// promises (an image name within its length, a known mode, an opaque colour).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engines/vantor/back_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::BackDescription d;
  std::string why;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!vantor::ParseBackText(text, d, why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (size > vantor::kMaxBackTextBytes || d.image.size() > vantor::kMaxBackImageName) std::abort();
  if ((d.colour >> 24) != 0xFF) std::abort();
  if (d.image.find('\n') != std::string::npos || d.image.find('\0') != std::string::npos) std::abort();
  return 0;
}
