// Maps a Windows-style sound file name (UTF-8 here; `\` or `/`, any letter case) onto the
// Linux file system: relative names against the current directory, each component matched
// without regard to ASCII case. Stands in until the platform's file-name mapping serves
// everyone; callers use only this function.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::audio {

std::optional<std::filesystem::path> FindSoundFile(std::string_view utf8Name);

}  // namespace platform::audio
