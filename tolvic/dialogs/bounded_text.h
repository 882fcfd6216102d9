// Texts the dialogs keep in buffers of a fixed size (GBK): at most size - 1 bytes, cut where
// a character ends, never in the middle of a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvic {

std::string BoundedGbk(std::string_view text, size_t bufferBytes);

}  // namespace tolvic
