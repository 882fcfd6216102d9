#include "kv2/client/client_entry.h"

#include <cstring>

#include "kv2/client/client_logic.h"
#include "kv2/client/client_paths.h"
#include "kv2/client/command_handlers.h"

IClientLogic* CreateClientLogic() {
  // Before any window of the client exists, so every command has its handler.
  RegisterCommandHandlers();
  return new CClientLogic();
}

void DestroyClientLogic(IClientLogic* logic) {
  delete static_cast<CSimpleClientLogic*>(logic);
}

bool GetGameInfo(GameInfo* info) {
  if (info == nullptr) return false;
  info->flags = 1;  // the game draws its own full-window frame
  info->gameId = kGameId;
  std::memset(info->name, 0, sizeof info->name);
  std::strncpy(info->name, kGameShortName, sizeof info->name);
  info->hostParam = 2;
  return true;
}
