// CFrameWnd: a top-level frame. OnCreate makes the client view from the creation context's
// view class; RecalcLayout keeps the pane with id AFX_IDW_PANE_FIRST over the client area.
// Commands go to the active view first, then to the frame. The frame deletes itself after
// its window is gone (PostNcDestroy); an owner that deletes the object itself overrides
// PostNcDestroy to do nothing.
#pragma once

#include "platform/ui/menu.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  using CWnd::Create;
  // x = CW_USEDEFAULT: the window service picks the place and size.
  static const CRect rectDefault;

  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
              DWORD exStyle = 0, CCreateContext* context = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  CView* GetActiveView() const;
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual void RecalcLayout(BOOL notify = TRUE);
  void InitialUpdateFrame(void* document, BOOL makeVisible);
  BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PostNcDestroy() override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

  HWND m_hViewActive = nullptr;  // by handle: a view deletes itself when its window goes

  DECLARE_MESSAGE_MAP()
};
