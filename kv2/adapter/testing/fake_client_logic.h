// A recording stand-in for the kv2 game client, for the hall adapter's tests: it provides
// CreateClientLogic, DestroyClientLogic and GetGameInfo, records every call it gets (one line
// each, with the calling thread where it matters) and behaves like the client where the
// adapter relies on it: Init attaches its view and starts timer 100, the view's OnCreate sets
// the frame to 1024 x 654, OnTimer(100) pumps ProcessGameMessage until it answers false.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kv2/client/client_interfaces.h"
#include "kv2/client/game_services.h"

namespace kv2::testing {

struct FakeClientControl {
  bool failCreate = false;          // the next CreateClientLogic answers null
  uint32_t boxOnMessage = 0;        // OnGameMessage of this sub-type opens ShowMessageBox
  bool takeSystemText = false;      // OnSystemText answers true
  bool takeCommands = true;         // the view's OnCommand answers true
  int version = 20110901;
  uint32_t gameFlags = 1;           // what GetGameInfo reports
  std::function<void(IGameServices*)> onInit;  // runs at the end of Init
};

FakeClientControl& FakeControl();
std::vector<std::string> FakeJournal();
void ClearFakeJournal();
// The services of the live fake client, null when none exists.
IGameServices* FakeServices();
int FakeClientsAlive();

}  // namespace kv2::testing
