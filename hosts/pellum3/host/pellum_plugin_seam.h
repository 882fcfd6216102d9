// The seam between the Pellum3 framework and a game plug-in: the three functions a plug-in
// exports (C names, looked up with dlsym) and the version the framework accepts. The
// plug-in defines them; the Pellum3 simulator finds them; both include this header.
#pragma once

#include <cstdint>

#include "hosts/pellum3/host/game_creator_normal.h"

#define PELLUM_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// A new creator on the framework's parameter record; null when it cannot be made.
PELLUM_PLUGIN_EXPORT Orvane2::GameCreator_Normal* CreateGameCreator(
    Orvane2::GameCreator_Normal::_Param& param);
PELLUM_PLUGIN_EXPORT uint32_t GetVer();
// Deletes the creator (null is harmless) and sets the caller's pointer to null.
PELLUM_PLUGIN_EXPORT void ReleaseGameCreator(Orvane2::GameCreator_Normal*& creator);
}

namespace pellum_seam {

constexpr uint32_t kPluginVersion = 803180;
constexpr const char* kCreateGameCreator = "CreateGameCreator";
constexpr const char* kGetVer = "GetVer";
constexpr const char* kReleaseGameCreator = "ReleaseGameCreator";

using CreateGameCreatorFn = Orvane2::GameCreator_Normal* (*)(Orvane2::GameCreator_Normal::_Param&);
using GetVerFn = uint32_t (*)();
using ReleaseGameCreatorFn = void (*)(Orvane2::GameCreator_Normal*&);

}  // namespace pellum_seam
