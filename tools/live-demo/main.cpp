// live-demo: try the live window by hand. A 480 x 360 window with a child square; a click
// on the square changes its colour, and every click, key and typed character is printed.
//   live-demo                      run until the window is closed
//   live-demo --screenshot FILE    show the first picture, save what the X server shows, quit
#include <SDL_timer.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/live/live_window.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tools/live-demo/x_screenshot.h"

namespace {

constexpr COLORREF kColors[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200),
                                RGB(230, 180, 20)};
// Index into kColors; the click handler keeps it within 0 to 3, so a change to the number of
// colours has to be made there as well.
int g_Color = 0;
std::string g_Typed;  // GBK

// The cast to short restores the sign of the 16-bit half: 0xFFFE is -2 and not 65534, as for a
// point left of the window.
int X(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(l))); }
int Y(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(l))); }

void Fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Paints the square in the current colour and moves to the next one on a left click. A click only
// changes g_Color and invalidates the window; the new colour appears with the WM_PAINT that
// follows.
LRESULT CALLBACK SquareProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r{};
      GetClientRect(hwnd, &r);
      Fill(dc, r, kColors[g_Color]);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as this message
    // instead of WM_LBUTTONDOWN. Without this case every other fast click would leave the colour
    // unchanged.
    case WM_LBUTTONDBLCLK:
      std::printf("square: %s at %d,%d\n", m == WM_LBUTTONDOWN ? "click" : "double click", X(l),
                  Y(l));
      g_Color = (g_Color + 1) % 4;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_RBUTTONDOWN:
      std::printf("square: right click at %d,%d\n", X(l), Y(l));
      return 0;
    default:
      return DefWindowProcA(hwnd, m, w, l);
  }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r{};
      GetClientRect(hwnd, &r);
      Fill(dc, r, RGB(40, 44, 52));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(240, 240, 240));
      // Both parts must be in GBK because TextOutA gets them as one byte string, and the length it
      // is given counts bytes, not characters.
      const std::string hint = platform::text::Utf8ToGbk("点击方块，或输入文字: ") + g_Typed;
      TextOutA(dc, 12, 12, hint.c_str(), static_cast<int>(hint.size()));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      std::printf("frame: click at %d,%d\n", X(l), Y(l));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      std::printf("key down 0x%02X\n", static_cast<unsigned>(w));
      // Breaks instead of returning, so that keys still reach DefWindowProcA, which gives system
      // keys their usual meaning.
      break;
    case WM_CHAR:
      if (w == VK_BACK) {
        if (!g_Typed.empty()) g_Typed.pop_back();
      } else if (w >= 0x20) {
        g_Typed.push_back(static_cast<char>(w));
      }
      std::printf("char 0x%02X\n", static_cast<unsigned>(w));
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_IME_CHAR: {
      // The high byte is the lead byte and goes first: 0xB5E3 is stored as B5, then E3, the order
      // in which GBK text is read.
      g_Typed.push_back(static_cast<char>((w >> 8) & 0xFF));
      g_Typed.push_back(static_cast<char>(w & 0xFF));
      std::printf("double-byte char 0x%04X (%s)\n", static_cast<unsigned>(w),
                  platform::text::GbkToUtf8(g_Typed.substr(g_Typed.size() - 2)).c_str());
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_DESTROY:
      std::printf("closed\n");
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, m, w, l);
}

}  // namespace

// libdbus keeps one buffer after SDL's input-method connection has gone (a known leak of the
// system library, not ours); leak checks under the sanitizers skip it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  const char* screenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    // A "--screenshot" with no file after it fails the second test and ends in the usage message;
    // otherwise ++i steps over the file name.
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: live-demo [--screenshot FILE]\n");
      return 2;
    }
  }
  WNDCLASSA frame{};
  frame.lpfnWndProc = &FrameProc;
  frame.lpszClassName = "LiveDemoFrame";
  WNDCLASSA square{};
  square.style = CS_DBLCLKS;
  square.lpfnWndProc = &SquareProc;
  square.lpszClassName = "LiveDemoSquare";
  // Both classes must be registered before CreateWindowExA can find them by name.
  RegisterClassA(&frame);
  RegisterClassA(&square);
  const std::string title = platform::text::Utf8ToGbk("Dravo 演示");
  HWND top = CreateWindowExA(0, "LiveDemoFrame", title.c_str(), WS_OVERLAPPED | WS_VISIBLE, 80, 60,
                             480, 360, nullptr, nullptr, nullptr, nullptr);
  // A child's position counts from the client area of its parent, so the square spans 140 to 340
  // across and 100 to 260 down.
  CreateWindowExA(0, "LiveDemoSquare", "", WS_CHILD | WS_VISIBLE, 140, 100, 200, 160, top, nullptr,
                  nullptr, nullptr);
  std::string error;
  auto live = platform::live::LiveWindow::Open(top, error);
  if (!live) {
    std::fprintf(stderr, "live-demo: %s\n", error.c_str());
    return 1;
  }
  if (screenshot == nullptr) {
    live->RunUntilDestroyed();
    return 0;
  }
  // Let the windows paint, show the picture, give the X server a moment, then read it back.
  for (int i = 0; i < 20; ++i) {
    live->Pump();
    platform::win::PumpPending();
    live->Present();
    // Twenty rounds of 10 ms give the picture at least 200 ms to reach the screen.
    SDL_Delay(10);
  }
  platform::gfx::Surface shot;
  // The file is written only if the grab succeeded, and either step leaves its message in the same
  // error string.
  if (!GrabFromXServer(live->SdlWindow(), shot, error) ||
      !platform::gfx::SavePngFile(screenshot, shot, error)) {
    std::fprintf(stderr, "live-demo: %s\n", error.c_str());
    return 1;
  }
  std::printf("saved %s (%d x %d)\n", screenshot, shot.Width(), shot.Height());
  DestroyWindow(top);
  return 0;
}
