/*
 * Chooses the pack password on each call: the environment variable if it is set, even to nothing,
 * otherwise the build's default.
 */
#include "engines/hge/pack_settings.h"

#include <cstdlib>

#ifndef DRAVO_DEFAULT_PACK_PASSWORD
#error "the build defines the default pack password"
#endif

namespace hge {

const char* DefaultPackPassword() { return DRAVO_DEFAULT_PACK_PASSWORD; }

std::string PackPassword() {
  const char* fromEnvironment = std::getenv("DRAVO_PACK_PASSWORD");
  return fromEnvironment != nullptr ? fromEnvironment : DefaultPackPassword();
}

}  // namespace hge
