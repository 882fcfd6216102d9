// The sound files of the dravo-kv2 skin: names (UTF-8, as on disk) and bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skingen::kv2 {

struct SoundFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<SoundFile> Sounds();

}  // namespace skingen::kv2
