/*
 * Turns the skin's layout texts into numbers and supplies the table that ties each float key to
 * its member of BoardLayout. The table is generated from the key list in the header, and a
 * compile-time check holds its length to the published count. The text readers work from left to
 * right and stop at the first failure, keeping what they have already stored. The move counter's
 * format is reduced to a single integer conversion before it reaches snprintf.
 */
#include "kv2/client/board_layout.h"

#include <cstdio>
#include <sstream>

namespace {

// One list entry yields both the key's text and the pointer to the member of that name, so the two
// cannot differ in spelling.
#define KV2_LAYOUT_KEY_ROW(section, key) {#section, #key, &BoardLayout::key},
constexpr LayoutKey kLayoutKeys[] = {KV2_BOARD_LAYOUT_FLOATS(KV2_LAYOUT_KEY_ROW)};
#undef KV2_LAYOUT_KEY_ROW
// Callers loop up to kLayoutFloatCount over a bare pointer, so a count that differs from the list
// must stop the build.
static_assert(sizeof(kLayoutKeys) / sizeof(kLayoutKeys[0]) == kLayoutFloatCount);

// Reads one number into *out when it parses; false (and *out untouched) when not.
bool ReadNumber(std::istringstream& in, float* out) {
  // Read into a local first, because a failed extraction may still store a value: 0 for "abc", or
  // the largest float for "1e39".
  float value = 0;
  if (!(in >> value)) return false;
  *out = value;
  return true;
}

// Takes whatever character comes next after white space, a digit included, and fails only when
// there is none.
bool ReadSeparator(std::istringstream& in) {
  char separator = 0;
  return static_cast<bool>(in >> separator);
}

}  // namespace

const LayoutKey* LayoutKeys() { return kLayoutKeys; }

bool ParsePoint(const std::string& text, float* x, float* y) {
  std::istringstream in(text);
  // The && chain fixes the order of the reads and ends them at the first failure, so "10," sets x
  // and leaves y as it was.
  return ReadNumber(in, x) && ReadSeparator(in) && ReadNumber(in, y);
}

bool ParseFloatRect(const std::string& text, float* a, float* b, float* c, float* d) {
  std::istringstream in(text);
  return ReadNumber(in, a) && ReadSeparator(in) && ReadNumber(in, b) && ReadSeparator(in) &&
         ReadNumber(in, c) && ReadSeparator(in) && ReadNumber(in, d);
}

// A conversion that does not match the single int argument would make snprintf read arguments that
// are not there, or write through one. Scanning byte by byte also works for GBK text, since the
// second byte of a GBK character is never '%'.
std::string CheckedStepFormat(const std::string& format) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      // Steps over both signs, so that in "%%d" the second '%' is not paired with the 'd'. That
      // format counts no conversion and becomes "%d".
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == 'd') {
      ++conversions;
      ++i;
      continue;
    }
    return "%d";  // any other conversion, or a '%' at the end
  }
  // None and several are both replaced: "step" would show no number, and "%d/%d" would ask for a
  // second argument.
  return conversions == 1 ? format : "%d";
}

std::string FormatStepCounter(const std::string& checkedFormat, int step) {
  // Checked again here, so a raw format may be passed too. An already checked one comes back
  // unchanged.
  const std::string format = CheckedStepFormat(checkedFormat);
  char text[260];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(text, sizeof text, format.c_str(), step);
#pragma GCC diagnostic pop
  // A longer text is cut to 259 bytes and still terminated, so only a negative result, an output
  // error, needs its own answer.
  return n < 0 ? std::string() : std::string(text);
}
