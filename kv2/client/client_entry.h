// The plain functions through which the hall adapter creates and describes the game client.
#pragma once

#include <cstddef>
#include <cstdint>

class IClientLogic;

// Filled by GetGameInfo; the caller sets `size` (80), which is left as it is.
struct GameInfo {
  uint32_t size;
  uint32_t flags;  // bit 0: the game uses its own full-window frame
  uint32_t gameId;
  char name[64];
  uint32_t hostParam;
};
static_assert(sizeof(GameInfo) == 80);
static_assert(offsetof(GameInfo, flags) == 4 && offsetof(GameInfo, gameId) == 8 &&
              offsetof(GameInfo, name) == 12 && offsetof(GameInfo, hostParam) == 76);

IClientLogic* CreateClientLogic();
// Nothing for null.
void DestroyClientLogic(IClientLogic* logic);
// False for null.
bool GetGameInfo(GameInfo* info);
