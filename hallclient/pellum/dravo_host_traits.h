// dravo-pellum's host: Pellum3's game window base and creator.
#pragma once

#include "hosts/pellum3/host/app_core.h"
#include "hosts/pellum3/host/cwnd_game.h"
#include "hosts/pellum3/host/game_creator_normal.h"

namespace dravo_host {
using WndBase = ::Orvane2::CWndGame;
using Creator = ::Orvane2::GameCreator_Normal;
}  // namespace dravo_host
