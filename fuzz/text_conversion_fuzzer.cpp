// Arbitrary bytes read as GBK, as UTF-8 and as UTF-16: every conversion finishes, a bad unit
// costs one replacement, and whatever comes out of GBK goes back into GBK without loss of
// a character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/gbk.h"

using namespace platform::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // GBK in: the text is never longer than one character per input byte, and it converts
  // back to GBK strictly (every character it holds came from GBK, or is the '?').
  const std::string utf8 = GbkToUtf8(bytes);
  const std::u16string utf16 = GbkToUtf16(bytes);
  if (utf16.size() > size) std::abort();
  if (Utf16ToUtf8(utf16) != utf8) std::abort();
  std::string back;
  if (!Utf8ToGbkStrict(utf8, back)) std::abort();
  std::string strict;
  if (GbkToUtf8Strict(bytes, strict) && strict != utf8) std::abort();

  // UTF-8 in.
  const std::string gbk = Utf8ToGbk(bytes);
  if (gbk.size() > 2 * size) std::abort();
  if (Utf8ToGbkStrict(bytes, strict) && strict != gbk) std::abort();
  Utf8ToUtf16(bytes);

  // UTF-16 in (an odd last byte is not a code unit).
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) {
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  if (Utf16ToGbk(units).size() > 2 * units.size()) std::abort();
  Utf16ToUtf8(units);
  return 0;
}
