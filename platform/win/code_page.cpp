/*
 * Both directions take the same route: check the arguments, measure the input, convert it whole
 * into a temporary string, then let Deliver report a size or copy the result. The caller's buffer
 * plays no part until that last step, so asking for the size costs a full conversion too.
 */
#include "platform/win/code_page.h"

#include <algorithm>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/win_constants.h"
#include "platform/text/gbk.h"

namespace {

bool Known(UINT codePage) { return codePage == 936 || codePage == CP_ACP || codePage == CP_UTF8; }

// An explicit length of 0 gives an empty input, not an error. The callers refuse lengths below -1
// first, so a negative value here means NUL-terminated: "abc" with -1 gives 4.
template <typename C>
size_t Length(const C* text, int length) {
  if (length >= 0) return static_cast<size_t>(length);
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n + 1;  // the terminator is converted too
}

template <typename C, typename S>
int Deliver(const S& converted, C* out, int outSize) {
  // Tested before the pointer, so a size query may pass a null buffer.
  if (outSize == 0) return static_cast<int>(converted.size());
  // Nothing is copied on failure: "abcdef" with length -1 needs 7 units and leaves a 3-unit buffer
  // untouched.
  if (out == nullptr || converted.size() > static_cast<size_t>(outSize)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(converted.begin(), converted.end(), out);
  return static_cast<int>(converted.size());
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outSize) {
  if (!Known(codePage) || text == nullptr || outSize < 0 || length < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string_view in(text, Length(text, length));
  const std::u16string wide = codePage == CP_UTF8 ? platform::text::Utf8ToUtf16(in)
                                                  : platform::text::GbkToUtf16(in);
  return Deliver(wide, out, outSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR, BOOL* usedDefault) {
  if (!Known(codePage) || text == nullptr || outSize < 0 || length < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view in(text, Length(text, length));
  const std::string narrow = codePage == CP_UTF8 ? platform::text::Utf16ToUtf8(in)
                                                 : platform::text::Utf16ToGbk(in);
  if (usedDefault) *usedDefault = FALSE;
  return Deliver(narrow, out, outSize);
}
