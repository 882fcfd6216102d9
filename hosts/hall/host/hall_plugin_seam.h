// The seam between the hall executable and a game plug-in: the three functions a plug-in
// exports (C names, looked up with dlsym) and the version the hall accepts. The plug-in
// defines them; the hall's simulator finds them; both include this header.
#pragma once

#include <cstdint>

#include "hosts/hall/host/game_creator.h"

#define HALL_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// A new creator on the hall's parameter record; null when it cannot be made.
HALL_PLUGIN_EXPORT GameCreator* CreateGameCreator(GameCreator::_Param& param);
HALL_PLUGIN_EXPORT uint32_t GetVer();
// Deletes the creator (null is harmless); the caller's pointer is left as it is.
HALL_PLUGIN_EXPORT void ReleaseGameCreator(GameCreator* creator);
}

namespace hall_seam {

constexpr uint32_t kPluginVersion = 1103080;
constexpr const char* kCreateGameCreator = "CreateGameCreator";
constexpr const char* kGetVer = "GetVer";
constexpr const char* kReleaseGameCreator = "ReleaseGameCreator";

using CreateGameCreatorFn = GameCreator* (*)(GameCreator::_Param&);
using GetVerFn = uint32_t (*)();
using ReleaseGameCreatorFn = void (*)(GameCreator*);

}  // namespace hall_seam
