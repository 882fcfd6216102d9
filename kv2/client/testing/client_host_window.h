// The hosting window of a game client in tests, as the hall adapter's game window is: a
// top-level window of the view size whose procedure hands its window events to the client's
// IClientView (timers, paint, size, hit tests, keys and the view-command messages, mouse,
// destruction), and a pre-translation step that offers keys to the view first.
#pragma once

#include <vector>

#include "kv2/client/client_interfaces.h"
#include "platform/win/user_types.h"

namespace kv2::testing {

class ClientHostWindow {
 public:
  ClientHostWindow(int width, int height);
  ~ClientHostWindow();
  ClientHostWindow(const ClientHostWindow&) = delete;
  ClientHostWindow& operator=(const ClientHostWindow&) = delete;

  HWND Hwnd() const { return m_Hwnd; }
  void SetView(IClientView* view) { m_View = view; }
  IClientView* View() const { return m_View; }
  // Destroys the window (the view gets OnDestroy); safe to call twice.
  void Destroy();

  // As the host's message loop does before dispatching: the view may eat the message.
  bool PreTranslate(MSG& msg);
  // A key press and release for `target`, offered to the view first.
  void Key(HWND target, int vk, bool down);

  // Messages that reached the window from the client: clicks no skin window took and
  // title-bar drags.
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> seen;
  // The hit-test answers the view gave (HTCAPTION for the skin's title bar).
  LRESULT lastHitTest = 0;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_Hwnd = nullptr;
  IClientView* m_View = nullptr;
};

}  // namespace kv2::testing
