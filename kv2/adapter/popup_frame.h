// CMyDlgGamePopup: the full-window game frame of this build: a borderless popup that hosts the
// game client's view in its own client area, keeps the size the client gave it once the view
// is up, lets the top strip drag it, and forwards paint, timer, mouse, commands and messages
// to the view.
#pragma once

#include "kv2/adapter/game_window.h"
#include "kv2/adapter/window_host.h"

class CMyDlgGamePopup : public CMyDlgGame {
  DECLARE_DYNAMIC(CMyDlgGamePopup)

 public:
  CMyDlgGamePopup(CRoomManager* manager, CClientSkin* skin);

  bool CreateGameWindow() override;
  BOOL CanSkinWindow() override { return FALSE; }
  void OnSize(UINT type, int cx, int cy) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  class Host : public CViewHost {
   public:
    explicit Host(CMyDlgGamePopup& frame) : CViewHost(frame) {}
    void InitView() override;
    int m_Width = 0;  // remembered once the view is up
    int m_Height = 0;
  };

  void OnTimer(UINT_PTR id);
  void OnSizing(UINT edge, LPRECT rect);
  LRESULT OnNcHitTest(CPoint point);
  void OnPaint();
  void OnDestroy();
  LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnSkinShow(WPARAM wParam, LPARAM lParam);

  Host m_Host{*this};

  DECLARE_MESSAGE_MAP()
};
