// Reading one value from a profile (ini) file the way Windows does: sections and keys match
// without regard to ASCII case, the first matching section and key win, values are trimmed
// and one pair of surrounding quotes is removed; lines starting with ';' are comments.
// Text stays GBK bytes. Stands in until the platform's profile functions serve everyone;
// the engine reads profiles only through this function.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hge {

// nullopt when the file, the section or the key is missing. The parsed file is kept and
// read again only when its size or modification time changes.
std::optional<std::string> ReadProfileValue(const std::filesystem::path& file,
                                            std::string_view section, std::string_view key);

}  // namespace hge
