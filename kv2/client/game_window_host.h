// IGameWindowHost: how the adapter's window frames attach the game client's IClientView to a
// real window and pass window events, timers and the cursor to it. Called inside the adapter.
#pragma once

#include "kv2/client/client_interfaces.h"
#include "kv2/client/game_services.h"

class IGameWindowHost {
 public:
  virtual HWND GetHwnd() = 0;
  virtual void SetView(IClientView* view) = 0;  // null detaches
  virtual IClientView* GetView() = 0;
  virtual void InitView() = 0;
  virtual void ReleaseView() = 0;
  virtual void NotifyView() = 0;
  virtual void SetCursor(HCURSOR cursor) = 0;
  virtual bool ViewCommand(int id) = 0;
  virtual bool SetTimer(unsigned id, unsigned ms) = 0;
  virtual bool KillTimer(unsigned id) = 0;

 protected:
  ~IGameWindowHost() = default;
};
