/*
 * Provides a real top-level window that passes its messages on to a client view. The constructor
 * hands `this` to window creation, WndProc stores it as a window property on WM_NCCREATE and finds
 * it again for later messages, and Handle turns them into view calls. Creation messages arrive
 * before SetView can be called, so Handle has to work without a view. Clicks and title-bar presses
 * that reach the window are also recorded for the test to inspect.
 */
#include "kv2/client/testing/client_host_window.h"

#include "platform/gfx/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kv2::testing {

namespace {

constexpr const char* kClass = "DravoKv2TestHost";
constexpr const char* kSelf = "DravoKv2TestHost.this";

// The cast to short keeps the sign: a low word of 0xFFF6 is -10, not 65526.
int X(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(l))); }
int Y(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(l))); }
unsigned Flags(WPARAM w) { return static_cast<unsigned>(w); }

}  // namespace

ClientHostWindow::ClientHostWindow(int width, int height) {
  // A window class name can be registered once per process, so the static makes later windows
  // reuse the first registration.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ClientHostWindow::WndProc;
    wc.lpszClassName = kClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  m_Hwnd = CreateWindowExA(0, kClass, "Dravo", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, nullptr, this);
}

ClientHostWindow::~ClientHostWindow() { Destroy(); }

void ClientHostWindow::Destroy() {
  if (m_Hwnd == nullptr) return;
  HWND hwnd = m_Hwnd;
  // m_Hwnd stays set during this call, so Hwnd() is still valid inside the view's OnDestroy;
  // clearing it afterwards makes a second call return early.
  DestroyWindow(hwnd);
  m_Hwnd = nullptr;
}

LRESULT CALLBACK ClientHostWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetPropA(hwnd, kSelf, static_cast<HANDLE>(create->lpCreateParams));
  }
  auto* self = static_cast<ClientHostWindow*>(static_cast<void*>(GetPropA(hwnd, kSelf)));
  // Messages sent before WM_NCCREATE find no property and get the default handling.
  if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  // This is the window's last message. `self` has been read already, so it is still handled after
  // the property is gone.
  if (message == WM_NCDESTROY) RemovePropA(hwnd, kSelf);
  return self->Handle(hwnd, message, wParam, lParam);
}

LRESULT ClientHostWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  IClientView* view = m_View;
  switch (message) {
    case WM_TIMER:
      if (view != nullptr) view->OnTimer(static_cast<unsigned>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint validates the update region. It runs without a view as well, since otherwise
      // WM_PAINT would keep coming.
      HDC dc = BeginPaint(hwnd, &paint);
      if (view != nullptr) view->OnPaint(dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_SIZE:
      if (view != nullptr) {
        view->OnSize(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      }
      return 0;
    case WM_NCHITTEST: {
      LRESULT result = 0;
      if (view != nullptr && view->OnNcHitTest(X(lParam), Y(lParam), &result)) {
        // Set only when the view answers; otherwise the default procedure decides and the previous
        // value stays.
        lastHitTest = result;
        return result;
      }
      break;
    }
    case WM_DESTROY:
      if (view != nullptr) view->OnDestroy();
      return 0;
    case WM_NCLBUTTONDOWN:
      // Not passed on, because the default procedure would answer a title-bar press with a modal
      // move loop and block the test.
      seen.push_back({message, wParam, lParam});
      return 0;
    case WM_LBUTTONDOWN:
      seen.push_back({message, wParam, lParam});
      if (view != nullptr) view->OnLButtonDown(X(lParam), Y(lParam), Flags(wParam));
      return 0;
    case WM_LBUTTONUP:
      if (view != nullptr) view->OnLButtonUp(X(lParam), Y(lParam), Flags(wParam));
      return 0;
    case WM_MOUSEMOVE:
      if (view != nullptr) view->OnMouseMove(X(lParam), Y(lParam), Flags(wParam));
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      MSG msg{hwnd, message, wParam, lParam, 0, {}};
      if (view != nullptr && view->OnViewMessage(&msg)) return 0;
      break;
    }
  }
  if (message >= WM_USER && view != nullptr) {
    // The hall's view commands and whatever else it sends the view.
    MSG msg{hwnd, message, wParam, lParam, 0, {}};
    if (view->OnViewMessage(&msg)) return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool ClientHostWindow::PreTranslate(MSG& msg) {
  return m_View != nullptr && m_View->OnViewMessage(&msg);
}

void ClientHostWindow::Key(HWND target, int vk, bool down) {
  // The low bits are a repeat count of 1. A release also sets bits 30 and 31: the key was down
  // before and is now going up.
  MSG msg{target, static_cast<UINT>(down ? WM_KEYDOWN : WM_KEYUP), static_cast<WPARAM>(vk),
          down ? LPARAM{1} : static_cast<LPARAM>(0xC0000001), 0, {}};
  if (PreTranslate(msg)) return;
  SendMessageA(target, msg.message, msg.wParam, msg.lParam);
}

}  // namespace kv2::testing
