// The sound effects of dravo-hall and dravo-pellum ("Dravo\Data\SOUND\"), synthesized. They
// are short: dravo-hall plays with SND_NOSTOP, which drops a sound while another one plays.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace skingen::hall {

// File name (as the window spells it) to WAV bytes; dravo-pellum has no "jiang.wav".
std::map<std::string, std::vector<uint8_t>> Sounds(bool withCheckCall);

}  // namespace skingen::hall
