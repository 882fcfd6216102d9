// XiangqiGameCreator (dravo-hall): the plug-in's creator on the hall executable's
// GameCreator. It makes the server client (whose game modules ask the player in the hall's
// box) and the table window, each kept in the host's slot; a release first lets the host
// base detach the object, then deletes it.
//
// Guards: no window is made without a game module; the server client stays while a window
// exists (a window never outlives its module); whatever the host leaves is released in the
// right order when the creator goes.
#pragma once

#include "hosts/hall/host/game_creator.h"

class XiangqiGameCreator : public GameCreator {
 public:
  explicit XiangqiGameCreator(_Param& param);
  ~XiangqiGameCreator() override;

  Sendra2::GameServerClient* CreateGameServerClient(HWND notifyWnd, UINT notifyMsg,
                                                    Sendra2::BaseUserData& user) override;
  void ReleaseGameServerClient() override;
  CWndGame* CreateWndGame() override;
  void ReleaseWndGame() override;
};
