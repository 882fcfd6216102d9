// Sound effects for the engine: a resource (pack entry or disk file, WAV or OGG) decoded
// into a sample the process's sound device can play.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engines/hge/hge_resource.h"
#include "platform/audio/sample.h"

namespace hge {

std::shared_ptr<const platform::audio::Sample> LoadEffectSample(ResourceFiles& files,
                                                                std::string_view gbkName,
                                                                std::string& error);

}  // namespace hge
