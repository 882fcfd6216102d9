/*
 * Turns ini bytes into a list of classified lines, answers lookups from it and joins the lines
 * into bytes again. The constructor splits text from line ending and Classify gives each line its
 * kind and name; lookups use those and never parse the file anew. Edits replace, insert or erase
 * whole lines and pass new text through Classify, so kind and name stay in step with the text.
 * Untouched lines keep text and ending as read, which is why Bytes gives back an unedited file
 * exactly.
 */
#include "platform/files/profile_text.h"

#include <cstdint>

#include "platform/text/gbk.h"

namespace platform::files {
namespace {

// CR counts as blank because the constructor takes only one CR into the line ending; a further one
// stays in the text and is trimmed here.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // The trail byte of a double-byte character can have the value of an ASCII letter, so both
    // bytes are compared as they are and skipped together. A lead byte at the very end has no
    // partner and is compared as a single byte.
    if (text::IsGbkLeadByte(x) && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

uint32_t ParseProfileInt(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  uint32_t base = 10;
  // The prefix is recognised after the sign, so "-0x10" reads as minus 16. "0x" with no digits
  // after it reads 0.
  if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t result = 0;
  for (; i < value.size(); ++i) {
    char c = value[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
      // Setting bit 0x20 turns 'F' into 'f', which gives 15, so "0x1F" is 1 * 16 + 15 = 31.
      digit = static_cast<uint32_t>((c | 0x20) - 'a' + 10);
    } else {
      break;
    }
    // Unsigned arithmetic wraps by definition, so long numbers need no check: 4294967297 becomes
    // 1.
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

ProfileText::Line ProfileText::Classify(std::string text, std::string ending) {
  Line line;
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '[') {
    line.kind = Kind::kSection;
    std::string_view inner = t.substr(1);
    size_t close = inner.find(']');
    // Without a closing bracket `close` is npos and the rest of the line is the name: "[A" names
    // section "A". Text after the bracket is ignored.
    line.name = std::string(Trim(inner.substr(0, close)));
  } else if (!t.empty() && t.front() != ';') {
    // The first '=' separates, so "Eq=a=b" is key "Eq" with value "a=b". A line without one stays
    // kOther.
    size_t eq = t.find('=');
    if (eq != std::string_view::npos) {
      line.kind = Kind::kKey;
      line.name = std::string(Trim(t.substr(0, eq)));
    }
  }
  // `t` points into `text`, so the move has to come after the name has been copied out.
  line.text = std::move(text);
  line.ending = std::move(ending);
  return line;
}

ProfileText::ProfileText(std::string_view bytes) {
  bool newlineKnown = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t lf = bytes.find('\n', i);
    std::string text;
    std::string ending;
    if (lf == std::string_view::npos) {
      text = std::string(bytes.substr(i));
      i = bytes.size();
    } else {
      size_t end = lf;
      ending = "\n";
      // The test against i keeps the look back inside the current line.
      if (end > i && bytes[end - 1] == '\r') {
        --end;
        ending = "\r\n";
      }
      text = std::string(bytes.substr(i, end - i));
      i = lf + 1;
      if (!newlineKnown) {
        // The first line ending found becomes the one for new lines; later, different ones stay
        // with their own lines.
        newline_ = ending;
        newlineKnown = true;
      }
    }
    lines_.push_back(Classify(std::move(text), std::move(ending)));
  }
}

size_t ProfileText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && ProfileNamesEqual(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

// `header` must be the index of a section line. Lines above the first header belong to no section
// and are never searched.
size_t ProfileText::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

size_t ProfileText::FindKey(size_t header, std::string_view key) const {
  size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && ProfileNamesEqual(lines_[i].name, key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
  size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  size_t at = FindKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  std::string_view text = lines_[at].text;
  // A kKey line has an '=' by construction, so find succeeds. Trimming comes before the quotes are
  // removed, which is how blanks inside quotes survive.
  std::string_view value = Trim(text.substr(text.find('=') + 1));
  // The length test keeps a value that is one lone quote from counting as its own pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::vector<std::string> ProfileText::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = false;
    // Names equal but for letter case are listed once, in the spelling that came first.
    for (const auto& n : names) seen = seen || ProfileNamesEqual(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> ProfileText::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  size_t header = FindSection(section);
  if (header == std::string::npos) return names;
  size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey) names.push_back(lines_[i].name);
  }
  return names;
}

void ProfileText::Insert(size_t at, std::string text) {
  // A last line without a newline would run into the new one: after "x=1" the insert would give
  // "x=1y=2".
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Classify(std::move(text), newline_));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    Insert(lines_.size(), "[" + std::string(section) + "]");
    Insert(lines_.size(), std::string(key) + "=" + std::string(value));
    return;
  }
  size_t at = FindKey(header, key);
  if (at != std::string::npos) {
    // Built from the stored name, not the caller's, so "X" leaves the file's "x". Blanks around
    // the old '=' go, and the line keeps its own ending.
    lines_[at] = Classify(lines_[at].name + "=" + std::string(value), lines_[at].ending);
    return;
  }
  size_t end = SectionEnd(header);
  // Starts right below the header, which is where the key goes in an empty section. For [A], x, y,
  // a blank line and [B], it ends at index 3, ahead of the blank line.
  size_t after = header + 1;
  for (size_t i = header + 1; i < end; ++i) {
    if (!Trim(lines_[i].text).empty()) after = i + 1;
  }
  Insert(after, std::string(key) + "=" + std::string(value));
}

void ProfileText::DeleteKey(std::string_view section, std::string_view key) {
  size_t header = FindSection(section);
  if (header == std::string::npos) return;
  size_t at = FindKey(header, key);
  if (at != std::string::npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ProfileText::DeleteSection(std::string_view section) {
  size_t header = FindSection(section);
  if (header == std::string::npos) return;
  // Comments and blank lines up to the next header go too. If a later section has the same name,
  // lookups find that one from then on.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
}

std::string ProfileText::Bytes() const {
  std::string out;
  for (const auto& line : lines_) out += line.text + line.ending;
  return out;
}

}  // namespace platform::files
