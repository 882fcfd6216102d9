// Test fixture for the live-window tests: one Xvfb display for the whole test program
// (started on a free display number, stopped at the end), and small windows whose
// procedures record what they receive. Tests skip when Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/gfx/gdi.h"
#include "platform/live/live_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::live::test {

class XvfbDisplay {
 public:
  static XvfbDisplay& Get() {
    static XvfbDisplay display;
    return display;
  }
  bool Ready() const { return m_Pid > 0; }
  const std::string& Why() const { return m_Why; }
  ~XvfbDisplay() {
    if (m_Pid > 0) {
      kill(m_Pid, SIGTERM);
      waitpid(m_Pid, nullptr, 0);
    }
  }

 private:
  XvfbDisplay() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
      m_Why = "Xvfb is not installed";
      return;
    }
    for (int n = 90 + static_cast<int>(getpid() % 400); n < 1000; n += 7) {
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      struct stat st {};
      if (stat(lock.c_str(), &st) == 0 || stat(socket.c_str(), &st) == 0) continue;
      const std::string name = ":" + std::to_string(n);
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a crashed test program
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
          dup2(devnull, 1);
          dup2(devnull, 2);
        }
        execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      bool exited = false;                        // another program took the number first
      for (int i = 0; i < 200 && !exited; ++i) {  // up to 10 s for the socket to appear
        if (stat(socket.c_str(), &st) == 0) break;
        exited = waitpid(pid, nullptr, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!exited) exited = waitpid(pid, nullptr, WNOHANG) == pid;
      if (exited) continue;
      if (stat(socket.c_str(), &st) != 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        continue;
      }
      m_Pid = pid;
      setenv("DISPLAY", name.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      return;
    }
    m_Why = "no free display for Xvfb";
  }
  pid_t m_Pid = -1;
  std::string m_Why;
};

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every window of these classes calls the test's handler (may be empty) and records the
// messages in `log`.
struct Behaviour {
  std::function<bool(HWND, UINT, WPARAM, LPARAM)> handle;  // true: handled, no default
  std::vector<Received>* log = nullptr;
};

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  auto* b = reinterpret_cast<Behaviour*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (m == WM_NCCREATE) {
    b = static_cast<Behaviour*>(reinterpret_cast<const CREATESTRUCTA*>(l)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(b));
  }
  if (b != nullptr) {
    if (b->log != nullptr) b->log->push_back({hwnd, m, w, l});
    if (b->handle && b->handle(hwnd, m, w, l)) return 0;
  }
  return DefWindowProcA(hwnd, m, w, l);
}

inline LRESULT CALLBACK RecordingProcW(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    auto* b = static_cast<Behaviour*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(b));
  }
  auto* b = reinterpret_cast<Behaviour*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (b != nullptr && b->log != nullptr) b->log->push_back({hwnd, m, w, l});
  return DefWindowProcW(hwnd, m, w, l);
}

// "LiveTestPlain" (no double clicks), "LiveTestDbl" (CS_DBLCLKS), "LiveTestWide" (W calls).
inline void RegisterTestClasses() {
  static const bool once = [] {
    WNDCLASSA plain{};
    plain.lpfnWndProc = &RecordingProc;
    plain.lpszClassName = "LiveTestPlain";
    RegisterClassA(&plain);
    WNDCLASSA dbl = plain;
    dbl.style = CS_DBLCLKS;
    dbl.lpszClassName = "LiveTestDbl";
    RegisterClassA(&dbl);
    WNDCLASSW wide{};
    wide.lpfnWndProc = &RecordingProcW;
    wide.lpszClassName = u"LiveTestWide";
    RegisterClassW(&wide);
    return true;
  }();
  (void)once;
}

inline HWND MakeWindow(const char* cls, Behaviour* b, RECT r, HWND parent = nullptr,
                       DWORD style = WS_VISIBLE) {
  RegisterTestClasses();
  if (parent != nullptr)
    style |= WS_CHILD;
  else
    style |= WS_POPUP;
  return CreateWindowExA(0, cls, "live test", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, nullptr, nullptr, b);
}

inline void FillWindow(HWND hwnd, COLORREF color) {
  HDC dc = GetDC(hwnd);
  RECT r{};
  GetClientRect(hwnd, &r);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

// Pushes an SDL event, then lets the live window turn it into messages and dispatches them.
inline void Deliver(LiveWindow& live, SDL_Event e) {
  SDL_PushEvent(&e);
  live.Pump();
  platform::win::PumpPending();
}

class LiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDisplay::Get().Ready()) GTEST_SKIP() << XvfbDisplay::Get().Why();
  }
  std::unique_ptr<LiveWindow> Open(HWND top) {
    std::string error;
    auto live = LiveWindow::Open(top, error);
    EXPECT_NE(live, nullptr) << error;
    return live;
  }
};

}  // namespace platform::live::test
