// dravo-hall's host: the hall executable's game window base and creator.
#pragma once

#include "hosts/hall/host/cwnd_game.h"
#include "hosts/hall/host/game_creator.h"

namespace dravo_host {
using WndBase = ::CWndGame;
using Creator = ::GameCreator;
}  // namespace dravo_host
