// The seam between the KerrowV2 host and its game plug-in, declared once for both sides: the
// two functions a plug-in exports (found by name with dlsym), and the host classes it
// subclasses and calls. LoadGame hands the host the plug-in's room manager; UnLoadGame
// deletes it (nothing for null).
#pragma once

#include <string>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/dlg_game.h"
#include "hosts/kerrowv2/hall_link.h"
#include "hosts/kerrowv2/hall_records.h"
#include "hosts/kerrowv2/hall_views.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/player.h"
#include "hosts/kerrowv2/room_manager.h"
#include "hosts/kerrowv2/ser_buffer.h"

extern "C" {
CRoomManager* LoadGame(HWND hall, const std::string& s1, const std::string& s2,
                       const std::string& s3);
void UnLoadGame(CRoomManager* manager);
}

namespace kerrowv2 {
using LoadGameFunction = CRoomManager* (*)(HWND, const std::string&, const std::string&,
                                           const std::string&);
using UnLoadGameFunction = void (*)(CRoomManager*);
constexpr const char* kLoadGameSymbol = "LoadGame";
constexpr const char* kUnLoadGameSymbol = "UnLoadGame";

// The hall window messages a plug-in posts or sends.
constexpr UINT WM_HALL_GAME_SETUP = 9043;  // the game window is being set up (wParam 1)
}  // namespace kerrowv2
