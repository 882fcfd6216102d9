// Arbitrary bytes as a program's version description: the block built from it answers the
// fixed information, the translation list and every string of every translation, each inside
// the block. The same bytes as a block of their own (magic and size set) are read only
// within the size they declare.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/version_info.h"

namespace {

bool Inside(const std::vector<unsigned char>& block, const void* p, UINT length) {
  const auto* at = static_cast<const unsigned char*>(p);
  return at >= block.data() && length <= block.size() &&
         static_cast<size_t>(at - block.data()) <= block.size() - length;
}

void Query(const std::vector<unsigned char>& block, const std::string& name) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (VerQueryValueA(block.data(), name.c_str(), &value, &length) && !Inside(block, value, length)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string built = platform::files::VersionBlockFromDescription(bytes);
  std::vector<unsigned char> block(built.begin(), built.end());
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || length != 52) std::abort();
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, value, sizeof fixed);
  if (fixed.dwSignature != 0xFEEF04BD) std::abort();
  if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) {
    if (!Inside(block, value, length) || length % 4 != 0) std::abort();
    std::vector<uint32_t> pairs(length / 4);
    std::memcpy(pairs.data(), value, length);
    for (uint32_t pair : pairs) {
      char prefix[32];
      std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", pair & 0xFFFF,
                    pair >> 16);
      for (const char* key : {"FileVersion", "CompanyName", "ProductName", ""}) {
        Query(block, std::string(prefix) + key);
      }
    }
  }

  // The bytes as a block: magic and declared size put in front.
  if (size >= 8) {
    std::vector<unsigned char> raw(data, data + size);
    std::memcpy(raw.data(), "DRVV", 4);
    const uint32_t total = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i) raw[4 + i] = static_cast<unsigned char>(total >> (8 * i));
    for (const char* name : {"\\", "\\VarFileInfo\\Translation",
                             "\\StringFileInfo\\080404B0\\FileVersion", "x"}) {
      Query(raw, name);
    }
  }
  return 0;
}
