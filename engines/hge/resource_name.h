// Resource names as the client writes them: GBK bytes, `\` or `/`, any ASCII letter case.
// The key form folds ASCII letters to lower case and `\` to `/` without touching the second
// byte of a two-byte GBK character (which may look like a letter or a backslash).
#pragma once

#include <string>
#include <string_view>

namespace hge {

std::string ResourceKey(std::string_view gbkName);

}  // namespace hge
