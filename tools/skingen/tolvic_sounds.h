// The sound files of the dravo-tolvic skin (under Dravo/Sound/): names and bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skingen::tolvic {

struct SoundFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<SoundFile> Sounds();

}  // namespace skingen::tolvic
