// The skin resource pack's password is a setting, not a constant of the code: the build gives
// the default (the password of the pack that ships), DRAVO_PACK_PASSWORD in the environment
// overrides it. Callers pass PackPassword() to Resource_AttachPack; nothing logs it.
#pragma once

#include <string>

namespace hge {

std::string PackPassword();
// The build's default, for tests that make packs with it.
const char* DefaultPackPassword();

}  // namespace hge
