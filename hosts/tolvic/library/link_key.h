// The link channel's key: the multiplier and the addend from which both ends generate the
// keystream that scrambles link frames (NextKey(w) = ((w & 0xFFFF) * multiplier + addend) >> 16,
// in wrapping 32-bit arithmetic). It is a setting, not a constant of the code: the build
// gives the default (DRAVO_LINK_KEY in CMake), DRAVO_LINK_KEY in the environment overrides it,
// written "multiplier:addend" (decimal or 0x hex). The key is never logged; a malformed
// setting is reported without its value and the build's default is used.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct LinkKey {
  uint32_t multiplier;
  uint32_t addend;
  bool operator==(const LinkKey&) const = default;
};

// The key in force now (the environment is read at each call).
LinkKey GetLinkKey();
// The build's default.
LinkKey DefaultLinkKey();
// "multiplier:addend"; nullopt for anything else.
std::optional<LinkKey> ParseLinkKey(std::string_view text);
