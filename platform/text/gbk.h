// Text conversion between the system's 8-bit GBK (code page 936) and UTF-8 / UTF-16.
// Text inside the system is GBK bytes in std::string; UTF-8 appears only at the Linux edges
// (file names on disk, the terminal) and UTF-16 in the Unicode build's controls.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Each conversion replaces a character the target cannot hold (or an invalid input sequence)
// with '?' and goes on; the *Strict forms return false instead and leave `out` unspecified.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

bool GbkToUtf8Strict(std::string_view gbk, std::string& out);
bool Utf8ToGbkStrict(std::string_view utf8, std::string& out);

// True when byte `b` starts a two-byte GBK character.
constexpr bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace platform::text

// A system text written in the (UTF-8) source, as GBK bytes, converted once per call site.
// Use for captions and messages the system shows or sends: GBK_TEXT("红方").
#define GBK_TEXT(utf8)                                                         \
  ([]() -> const std::string& {                                                \
    static const std::string gbkTextValue = ::platform::text::Utf8ToGbk(utf8); \
    return gbkTextValue;                                                       \
  }())
