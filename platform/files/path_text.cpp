/*
 * Edits Windows path strings in place, cutting off the last component or adding a trailing
 * backslash. Both rest on one scan for the last separator, which in GBK text steps over two-byte
 * characters so that a 0x5C trail byte is not taken for a backslash.
 */
#include "platform/files/path_text.h"

#include <cstring>
#include <type_traits>

#include "platform/text/gbk.h"

namespace {

// Offset of the last separator of a GBK text (skipping trail bytes), or -1.
template <typename Char>
long LastSeparator(const Char* path, size_t length, bool gbk) {
  long last = -1;
  for (size_t i = 0; i < length; ++i) {
    // Made unsigned first, so a negative char such as 0x81 is not sign-extended.
    auto c = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(path[i]));
    if (gbk && platform::text::IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < length) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') last = static_cast<long>(i);
  }
  return last;
}

template <typename Char>
BOOL RemoveFileSpec(Char* path, size_t length, bool gbk) {
  if (!path || length == 0) return FALSE;
  size_t rootEnd = 0;  // the part that is never removed: "C:\", "C:" or "\"
  if (length >= 2 && path[1] == ':') rootEnd = 2;
  if (length > rootEnd && (path[rootEnd] == '\\' || path[rootEnd] == '/')) ++rootEnd;
  long sep = LastSeparator(path, length, gbk);
  size_t cut;
  if (sep < 0) {
    cut = rootEnd;  // "b.exe" → "", "C:b" → "C:"
  } else if (static_cast<size_t>(sep) < rootEnd) {
    cut = rootEnd;  // "C:\b" → "C:\"
  } else {
    cut = static_cast<size_t>(sep);
  }
  // "C:\" is all root: the cut is 3, its full length, so nothing is removed.
  if (cut >= length) return FALSE;
  path[cut] = 0;
  return TRUE;
}

}  // namespace

BOOL PathRemoveFileSpecA(LPSTR path) {
  return path ? RemoveFileSpec(path, std::strlen(path), true) : FALSE;
}

BOOL PathRemoveFileSpecW(LPWSTR path) {
  if (!path) return FALSE;
  size_t length = 0;
  while (path[length]) ++length;
  return RemoveFileSpec(path, length, false);
}

LPSTR PathAddBackslashA(LPSTR path) {
  if (!path) return nullptr;
  size_t length = std::strlen(path);
  long sep = LastSeparator(path, length, true);
  // Comparing with `sep` shows that the final 0x5C is a separator and not a trail byte.
  if (length > 0 && sep == static_cast<long>(length) - 1 && path[length - 1] == '\\') {
    return path + length;
  }
  // The caller's buffer must hold MAX_PATH characters, including the added backslash and
  // terminator.
  if (length + 1 >= MAX_PATH) return nullptr;
  path[length] = '\\';
  path[length + 1] = 0;
  return path + length + 1;
}
