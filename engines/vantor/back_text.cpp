/*
 * Parses the text line by line into a local BackDescription and moves it to the caller's only
 * after the last line has passed. Checks on the whole text run first; then each line is trimmed,
 * split at its first '=', matched to a key and its value checked. The first error ends the parse
 * with its reason in why.
 */
#include "engines/vantor/back_text.h"

#include <cctype>

namespace vantor {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Used for keys and mode words only: GBK trail bytes can be ASCII letters, so lowering an image
// name could change its characters.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ParseColour(std::string_view v, platform::gfx::Argb& out) {
  // Exactly 0x and six digits pass, so value stays within 24 bits and leaves the alpha byte free:
  // 0x1E1A14 gives 0xFF1E1A14.
  if (v.size() != 8 || v[0] != '0' || (v[1] != 'x' && v[1] != 'X')) return false;
  uint32_t value = 0;
  for (char c : v.substr(2)) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                              : -1;
    if (d < 0) return false;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  out = 0xFF000000u | value;
  return true;
}

}  // namespace

bool ParseBackText(std::string_view text, BackDescription& out, std::string& why) {
  if (text.size() > kMaxBackTextBytes) {
    why = "longer than " + std::to_string(kMaxBackTextBytes) + " bytes";
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    why = "holds a NUL byte";
    return false;
  }
  BackDescription d;
  bool seen[3] = {false, false, false};
  int lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Without a final newline the rest is the last line, and the empty text then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before the skip below, so comments and blank lines are part of the reported line
    // number.
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      why = where + "no '='";
      return false;
    }
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    const int index = key == "image" ? 0 : key == "mode" ? 1 : key == "colour" ? 2 : -1;
    if (index < 0) {
      why = where + "unknown key '" + key + "'";
      return false;
    }
    if (seen[index]) {
      why = where + "'" + key + "' given twice";
      return false;
    }
    seen[index] = true;
    if (index == 0) {
      // A colour-only panel leaves the key out; an empty value is an error. The limit counts
      // bytes, not GBK characters.
      if (value.empty() || value.size() > kMaxBackImageName) {
        why = where + "image name empty or too long";
        return false;
      }
      d.image = std::string(value);
    } else if (index == 1) {
      const std::string mode = Lower(value);
      if (mode == "tile") {
        d.mode = BackMode::Tile;
      } else if (mode == "stretch") {
        d.mode = BackMode::Stretch;
      } else if (mode == "centre" || mode == "center") {
        d.mode = BackMode::Centre;
      } else {
        why = where + "mode '" + mode + "' is not tile, stretch or centre";
        return false;
      }
    } else if (!ParseColour(value, d.colour)) {
      why = where + "colour is not 0xRRGGBB";
      return false;
    }
  }
  out = std::move(d);
  return true;
}

}  // namespace vantor
