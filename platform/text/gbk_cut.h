// Cutting GBK text to a byte limit (a fixed-size buffer) without splitting a double-byte
// character, and copying it into a caller's buffer with its terminator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// The longest prefix of at most `maxBytes` bytes that ends on a character boundary; a lead
// byte at the very end, without its trail, is half a character and is left out.
std::string_view CutGbk(std::string_view text, size_t maxBytes);
// `text` into `out` of `size` bytes, terminator included, cut as above. Nothing for size 0.
void CopyGbk(char* out, size_t size, std::string_view text);

}  // namespace platform::text
