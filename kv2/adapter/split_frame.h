// CMyDlgGameSplit: the hall-layout game frame: the game pane (CGameView) on the left, the
// host's top view, user list and chat view stacked on the right.
#pragma once

#include "kv2/adapter/game_window.h"

class CGameView;

class CMyDlgGameSplit : public CMyDlgGame {
  DECLARE_DYNAMIC(CMyDlgGameSplit)

 public:
  CMyDlgGameSplit(CRoomManager* manager, CClientSkin* skin);

  bool CreateGameWindow() override;
  BOOL CanSkinWindow() override { return TRUE; }
  void OnSize(UINT type, int cx, int cy) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  // The game pane's width for a frame `cx` wide on a desktop `desktopWidth` wide.
  static int GamePaneWidth(int desktopWidth, int cx);

 protected:
  void OnSizing(UINT edge, LPRECT rect);
  CGameView* m_pGameView = nullptr;

  DECLARE_MESSAGE_MAP()
};
