// Result texts of the game window: a system text with %s and %d places filled in order
// (the arguments are outside text: names, money names; they are never used as a format),
// and the bounds of the hall's fixed buffers, cut without splitting a GBK character.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace hallclient::wnd {

// `gbkFormat` with each "%s" or "%d" replaced by the next argument, in order.
std::string FillText(const std::string& gbkFormat, std::initializer_list<std::string> args);
// `text` cut to fit a buffer of `bufferSize` bytes with its terminator.
std::string Bounded(const std::string& text, size_t bufferSize);

constexpr size_t kResultLineBuffer = 128;
constexpr size_t kResultBoxBuffer = 256;

}  // namespace hallclient::wnd
