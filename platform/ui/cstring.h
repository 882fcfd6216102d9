// CString: the class library's string, over GBK bytes. Lengths and positions count bytes,
// as in the clients' multibyte build; searching and case folding step over double-byte
// characters, so a trail byte (which can look like '\\' or a letter) never matches.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : m_Text(text ? text : "") {}  // NOLINT: implicit like the original
  CString(const char* text, int length);
  CString(const std::string& text) : m_Text(text) {}  // NOLINT
  CString(std::string_view text) : m_Text(text) {}    // NOLINT
  CString(char ch, int repeat);

  int GetLength() const { return static_cast<int>(m_Text.size()); }
  bool IsEmpty() const { return m_Text.empty(); }
  void Empty() { m_Text.clear(); }
  const char* GetString() const { return m_Text.c_str(); }
  operator const char*() const { return m_Text.c_str(); }  // NOLINT
  const std::string& Str() const { return m_Text; }

  // Out-of-range positions read as 0 and write nothing.
  char GetAt(int index) const;
  void SetAt(int index, char ch);

  CString& operator=(const char* text);
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);

  // Byte-wise compare (<0, 0, >0); CompareNoCase folds ASCII letters of single-byte characters.
  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;
  friend bool operator==(const CString& a, const CString& b) { return a.m_Text == b.m_Text; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator<(const CString& a, const CString& b) { return a.m_Text < b.m_Text; }

  // Positions of whole characters only; -1 when absent or `start` is out of range.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* chars) const;

  // Counts are clamped to the string: never an error, never past the end.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim();
  // Replaces every whole-character occurrence; returns how many.
  int Replace(const char* from, const char* to);
  int Replace(char from, char to);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // printf semantics. The format must be the program's own text: outside text (names,
  // chat, paths) goes in as an argument ("%s"), never as the format.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // A writable buffer of at least minLength bytes (plus a terminator); ReleaseBuffer takes
  // the length up to the first NUL (or `newLength` when given, clamped to the buffer).
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

 private:
  // Offsets where characters start: true at i when byte i begins a character.
  bool IsCharStart(size_t index) const;

  std::string m_Text;
};
