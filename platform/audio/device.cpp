/*
 * Forces play parameters into range before use.
 */
#include "platform/audio/device.h"

#include <algorithm>

namespace platform::audio {

PlayParams Clamped(const PlayParams& params) {
  PlayParams p = params;
  p.volume = std::clamp(p.volume, 0, 100);
  p.pan = std::clamp(p.pan, -100, 100);
  // The negated test also catches NaN, which becomes 1; infinity becomes 100.
  if (!(p.pitch > 0.0f) || p.pitch > 100.0f) p.pitch = p.pitch > 100.0f ? 100.0f : 1.0f;
  return p;
}

}  // namespace platform::audio
