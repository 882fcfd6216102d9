// The seam between the simulated host and a game server. Up go the client's site commands
// and link frames exactly as sent (IServerUplink); down come game events and the host's
// notices, which the server gives to TolvicTable (tolvic_table.h). A scripted server serves
// the tests; the table server's Tolvic end plugs in here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/host_objects.h"

namespace tolvic::sim {

class IServerUplink {
 public:
  virtual ~IServerUplink() = default;
  // IGameSite::SendCmd: a plain command and its payload.
  virtual void OnSiteCmd(int command, const std::vector<uint8_t>& data) = 0;
  // CGameLink::SendCmd: a link command and its frame (scramble word, then the payload).
  virtual void OnLinkFrame(int command, const std::vector<uint8_t>& frame) = 0;
};

// What the host knows of a player on a seat (or of a watcher).
struct PlayerInfo {
  std::string name;  // GBK
  int face = -1;
  int state = kStateSeated;
  int seat = 0;
  bool isPlayer = true;
  bool hasInfo = true;
  int rights = 0;
};

}  // namespace tolvic::sim
