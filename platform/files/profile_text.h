// The text of an ini (profile) file: GBK bytes kept line by line, so that an edit changes only
// the lines it touches and the rest of the file stays byte for byte.
//
// Reading, as the Windows profile calls do: section and key names compare ignoring ASCII
// letter case (never inside a double-byte character); the first matching section and the
// first matching key in it count; a value is trimmed of blanks and tabs and loses one pair of
// surrounding double or single quotes. Lines starting with ';' are comments; lines without
// '=' are kept but name no key.
//
// Writing: a changed key keeps its place and its spelling ("key=value"); a new key goes after
// the last non-blank line of its section; a new section goes at the end of the file. New lines
// use the file's line ending (the first one in it; CRLF for a file that has none).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

class ProfileText {
 public:
  explicit ProfileText(std::string_view bytes = {});

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

  std::string Bytes() const;

 private:
  enum class Kind { kSection, kKey, kOther };
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n" or "" (the last line of a file without a final newline)
    Kind kind = Kind::kOther;
    std::string name;  // section or key name, trimmed
  };
  static Line Classify(std::string text, std::string ending);
  // Index of the first header of `section`, or npos; and the end of that section's lines.
  size_t FindSection(std::string_view section) const;
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;
  void Insert(size_t at, std::string text);

  std::vector<Line> lines_;
  std::string newline_ = "\r\n";
};

// Name comparison of the profile calls: ASCII letters fold, double-byte GBK characters match
// byte for byte.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// The number a profile value reads as (GetPrivateProfileIntA): optional blanks, an optional
// sign, then decimal digits (or hexadecimal after "0x"), up to the first other character;
// "abc" reads 0; the value wraps to 32 bits.
uint32_t ParseProfileInt(std::string_view value);

}  // namespace platform::files
