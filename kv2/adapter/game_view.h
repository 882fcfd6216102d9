// CGameView: the game pane of the hall-layout frame, a form view on template 7001 that the
// splitter makes by its runtime class. It hosts the game client's view like the popup frame
// does, in its own window.
#pragma once

#include "kv2/adapter/window_host.h"
#include "platform/ui/view.h"

class CClientSkin;
class CMyDlgGame;
class CMyPlayer;

class CGameView : public CFormView {
  DECLARE_DYNCREATE(CGameView)

 public:
  enum : UINT { IDD = 7001 };
  CGameView();

  void Init(CMyDlgGame* frame, CClientSkin* skin, CMyPlayer* player);
  IGameWindowHost* GetHost() { return &m_Host; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC* dc) override;

 protected:
  class Host : public CViewHost {
   public:
    explicit Host(CGameView& view) : CViewHost(view) {}
    void InitView() override;
  };

  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

  Host m_Host{*this};
  CMyDlgGame* m_pFrame = nullptr;
  CClientSkin* m_pSkin = nullptr;
  CMyPlayer* m_pPlayer = nullptr;

  DECLARE_MESSAGE_MAP()
};
