// The window host both frames embed: it keeps the game client's view and forwards to it; the
// hosting window is the frame itself (popup) or the game pane (hall layout).
#pragma once

#include "kv2/client/game_window_host.h"
#include "platform/ui/wnd.h"

class CViewHost : public IGameWindowHost {
 public:
  explicit CViewHost(CWnd& window) : m_Window(window) {}
  virtual ~CViewHost() = default;

  HWND GetHwnd() override { return m_Window.GetSafeHwnd(); }
  void SetView(IClientView* view) override { m_pView = view; }
  IClientView* GetView() override { return m_pView; }
  void ReleaseView() override;
  void NotifyView() override;
  void SetCursor(HCURSOR cursor) override;
  bool ViewCommand(int id) override;
  bool SetTimer(unsigned id, unsigned ms) override;
  bool KillTimer(unsigned id) override;

  HCURSOR GetCursor() const { return m_hCursor; }
  // Window events to the stored view; false without one.
  bool ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool ForwardTimer(UINT_PTR id);
  bool ForwardPaint(HDC dc);

 protected:
  CWnd& m_Window;
  IClientView* m_pView = nullptr;
  HCURSOR m_hCursor = nullptr;
};
