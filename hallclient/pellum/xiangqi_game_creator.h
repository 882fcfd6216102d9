// XiangqiGameCreator (dravo-pellum): the plug-in's creator on Pellum3's GameCreator_Normal,
// made with the plug-in's version. It makes the server client (for the local user of the
// framework's application record) and the table window on the framework's engine, each kept
// in the host's slot, and deletes them on release.
//
// Guards: no window is made without a game module; the server client stays while a window
// exists; whatever the host leaves is released in the right order when the creator goes.
#pragma once

#include "hosts/pellum3/host/game_creator_normal.h"

class XiangqiGameCreator : public Orvane2::GameCreator_Normal {
 public:
  explicit XiangqiGameCreator(_Param& param);
  ~XiangqiGameCreator() override;

  Sendra2::GameServerClient* CreateGameServerClient(HWND notifyWnd, UINT notifyMsg, void* unused1,
                                                    void* unused2) override;
  void ReleaseGameServerClient() override;
  Orvane2::CWndGame* CreateWndGame(VGraph* graph) override;
  void ReleaseWndGame() override;
};
