/*
 * Walks GBK text one character at a time, with CharWidth choosing each step: two bytes after a
 * lead byte, one otherwise. Searching, case folding and replacing start that walk at offset 0,
 * because a byte alone doesn't show whether it is a trail byte. Slicing, inserting and deleting
 * work on plain byte offsets and clamp or ignore those out of range. Formatting goes through a
 * separate buffer before it reaches m_Text.
 */
#include "platform/ui/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

using platform::text::IsGbkLeadByte;

namespace {

// Width in bytes of the character starting at text[i].
size_t CharWidth(std::string_view text, size_t i) {
  // A lead byte at the very end counts as one byte, so a walk over a cut-off character stops at
  // size(), not past it.
  if (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) return 2;
  return 1;
}

char FoldAscii(char c, bool upper) {
  if (upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (!upper && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

}  // namespace

CString::CString(const char* text, int length) {
  // strnlen stops at an earlier NUL; a null text or a length below 1 leaves the string empty.
  if (text && length > 0) m_Text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_Text.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return 0;
  return m_Text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index < 0 || index >= GetLength()) return;
  m_Text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator=(const char* text) {
  m_Text = text ? text : "";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_Text += other.m_Text;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) m_Text += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_Text += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_Text + b.m_Text); }
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

int CString::Compare(const char* other) const {
  int r = std::strcmp(m_Text.c_str(), other ? other : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
  return platform::text::CompareNamesIgnoringCase(m_Text, other ? other : "");
}

bool CString::IsCharStart(size_t index) const {
  size_t i = 0;
  while (i < index) i += CharWidth(m_Text, i);
  return i == index;
}

int CString::Find(char ch, int start) const {
  char sub[2] = {ch, 0};
  // A zero ch would make sub an empty string, which the search below matches at once.
  if (ch == 0) return -1;
  return Find(sub, start);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  std::string_view needle(sub);
  // A start that falls on a trail byte moves on to the next character: in the bytes 'a' 0x81 0x5C
  // 'b', a start of 2 gives i = 3.
  size_t i = 0;
  while (i < static_cast<size_t>(start)) i += CharWidth(m_Text, i);
  for (; i + needle.size() <= m_Text.size(); i += CharWidth(m_Text, i)) {
    if (std::string_view(m_Text).substr(i, needle.size()) == needle) return static_cast<int>(i);
    if (needle.empty()) break;
  }
  return -1;
}

int CString::ReverseFind(char ch) const {
  // Walks forward and keeps the last match, since a backward scan couldn't tell a trail byte from
  // a single-byte character.
  int last = -1;
  for (size_t i = 0; i < m_Text.size(); i += CharWidth(m_Text, i)) {
    if (m_Text[i] == ch && CharWidth(m_Text, i) == 1) last = static_cast<int>(i);
  }
  return last;
}

int CString::FindOneOf(const char* chars) const {
  if (!chars) return -1;
  for (size_t i = 0; i < m_Text.size(); i += CharWidth(m_Text, i)) {
    // strchr also finds the terminator of chars, so without the zero test a NUL in the text would
    // match.
    if (CharWidth(m_Text, i) == 1 && m_Text[i] != 0 && std::strchr(chars, m_Text[i]))
      return static_cast<int>(i);
  }
  return -1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // first is clamped before count, whose upper limit depends on it. In "abcde", (2, 10) becomes
  // (2, 3) and gives "cde"; (-3, 2) becomes (0, 2) and gives "ab", with nothing taken off the
  // count.
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_Text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

CString& CString::MakeUpper() {
  for (size_t i = 0; i < m_Text.size(); i += CharWidth(m_Text, i))
    if (CharWidth(m_Text, i) == 1) m_Text[i] = FoldAscii(m_Text[i], true);
  return *this;
}

CString& CString::MakeLower() {
  for (size_t i = 0; i < m_Text.size(); i += CharWidth(m_Text, i))
    if (CharWidth(m_Text, i) == 1) m_Text[i] = FoldAscii(m_Text[i], false);
  return *this;
}

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
}  // namespace

CString& CString::TrimLeft() {
  size_t n = 0;
  while (n < m_Text.size() && IsBlank(m_Text[n])) ++n;
  m_Text.erase(0, n);
  return *this;
}

CString& CString::TrimRight() {
  // A trail byte is never a blank (GBK trail bytes are 0x40..0xFE), so trimming bytes is safe.
  while (!m_Text.empty() && IsBlank(m_Text.back())) m_Text.pop_back();
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  std::string_view f(from);
  std::string_view t(to ? to : "");
  // m_Text stays whole until the swap, so from and to may point into it. Text put into out isn't
  // searched again, so replacing "a" with "aa" ends after one pass.
  std::string out;
  int count = 0;
  size_t i = 0;
  while (i < m_Text.size()) {
    if (std::string_view(m_Text).substr(i, f.size()) == f) {
      out += t;
      i += f.size();
      ++count;
    } else {
      size_t w = CharWidth(m_Text, i);
      out.append(m_Text, i, w);
      i += w;
    }
  }
  if (count) m_Text.swap(out);
  return count;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (size_t i = 0; i < m_Text.size(); i += CharWidth(m_Text, i)) {
    if (CharWidth(m_Text, i) == 1 && m_Text[i] == from) {
      m_Text[i] = to;
      ++count;
    }
  }
  return count;
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  if (text) m_Text.insert(static_cast<size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0) {
    m_Text.erase(static_cast<size_t>(index),
                 static_cast<size_t>(std::min(count, GetLength() - index)));
  }
  return GetLength();
}

void CString::FormatV(const char* format, va_list args) {
  if (!format) {
    m_Text.clear();
    return;
  }
  va_list copy;
  // vsnprintf uses up the list it reads, so the measuring pass gets a copy and args is left for
  // the writing pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    m_Text.clear();
    return;
  }
  // The extra byte holds the terminator, which the assign leaves out. m_Text is intact while buf
  // is filled, so an argument may point into this string.
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  m_Text.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  CString tail;
  va_list args;
  va_start(args, format);
  tail.FormatV(format, args);
  va_end(args);
  m_Text += tail.m_Text;
}

char* CString::GetBuffer(int minLength) {
  // The added bytes are NULs and count in GetLength() until ReleaseBuffer cuts them off; a string
  // already long enough keeps its length.
  if (minLength > GetLength()) m_Text.resize(static_cast<size_t>(minLength));
  return m_Text.data();
}

void CString::ReleaseBuffer(int newLength) {
  // The bound covers a buffer filled with no NUL. After GetBuffer(260) and seven bytes written
  // with a NUL after them, the length becomes 7.
  size_t len = newLength < 0 ? strnlen(m_Text.data(), m_Text.size())
                             : std::min(static_cast<size_t>(newLength), m_Text.size());
  m_Text.resize(len);
}
