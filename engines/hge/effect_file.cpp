/*
 * Reads an effect's bytes through the resource files and decodes them in memory, returning null
 * when either step fails.
 */
#include "engines/hge/effect_file.h"

#include <vector>

#include "platform/audio/sound_file.h"

namespace hge {

std::shared_ptr<const platform::audio::Sample> LoadEffectSample(ResourceFiles& files,
                                                                std::string_view gbkName,
                                                                std::string& error) {
  std::vector<uint8_t> bytes;
  if (!files.Load(gbkName, bytes, error)) return nullptr;
  std::string name(gbkName);
  size_t slash = name.find_last_of("\\/");
  auto sample = platform::audio::DecodeSound(
      bytes, slash == std::string::npos ? name : name.substr(slash + 1), error);
  // The caller's full name goes in front, since the decoder was given only the last component.
  if (!sample) error = std::string(gbkName) + ": " + error;
  return sample;
}

}  // namespace hge
