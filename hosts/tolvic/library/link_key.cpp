/*
 * Turns the text form of the link key into two 32-bit numbers and chooses the setting in force:
 * the environment's when it parses, otherwise the build's.
 */
#include "hosts/tolvic/library/link_key.h"

#include <cstdlib>
#include <string>

#include "platform/diag/diag.h"

#ifndef DRAVO_DEFAULT_LINK_KEY
#error "the build defines the default link key"
#endif

namespace {

std::optional<uint32_t> ParseNumber(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for this branch, stays decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Ten characters are enough for 4294967295; longer text is refused even if it only has leading
  // zeros.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the next 64-bit multiplication cannot wrap.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

std::optional<LinkKey> ParseLinkKey(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto multiplier = ParseNumber(text.substr(0, colon));
  // A second colon falls into this part and is refused there as a non-digit.
  auto addend = ParseNumber(text.substr(colon + 1));
  if (!multiplier || !addend) return std::nullopt;
  return LinkKey{*multiplier, *addend};
}

LinkKey DefaultLinkKey() {
  // Parsed once, on the first call; later calls return the same key.
  static const LinkKey key = [] {
    auto parsed = ParseLinkKey(DRAVO_DEFAULT_LINK_KEY);
    return parsed ? *parsed : LinkKey{0, 0};
  }();
  return key;
}

LinkKey GetLinkKey() {
  const char* setting = std::getenv("DRAVO_LINK_KEY");
  if (!setting) return DefaultLinkKey();
  auto parsed = ParseLinkKey(setting);
  if (!parsed) {
    DRAVO_WARN("host", "DRAVO_LINK_KEY is not \"multiplier:addend\"; the default key is used");
    return DefaultLinkKey();
  }
  return *parsed;
}
