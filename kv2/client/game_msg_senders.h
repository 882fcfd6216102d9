// The client's request messages to the game server. Each builds its payload and hands it to
// IGameServices::SendGameLogic; with no services (before the client is initialised, after it
// has shut down) it does nothing.
#pragma once

#include <cstdint>

class IGameServices;

void SendGameType(IGameServices* services, int32_t gameType);  // 303
void SendRepentRequest(IGameServices* services);               // 310
void SendRepentAnswer(IGameServices* services, bool agree);    // 312
void SendDrawRequest(IGameServices* services);                 // 315
void SendDrawAnswer(IGameServices* services, bool agree);      // 317
void SendResign(IGameServices* services);                      // 319
