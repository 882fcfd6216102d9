// A stand-in for the record viewer's main window: a top-level window carrying the viewer's
// property (785), which keeps every WM_COPYDATA it is handed. Either it answers on the
// calling thread, or it lives on a thread of its own that never takes a message (a hung
// viewer).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/user_types.h"

namespace kv2::testing {

class FakeRecordViewer {
 public:
  enum class Mode { kAnswers, kNeverAnswers };

  explicit FakeRecordViewer(Mode mode = Mode::kAnswers);
  ~FakeRecordViewer();
  FakeRecordViewer(const FakeRecordViewer&) = delete;
  FakeRecordViewer& operator=(const FakeRecordViewer&) = delete;

  struct HandOver {
    WPARAM sender = 0;
    ULONG_PTR dwData = 0;
    DWORD cbData = 0;
    std::vector<uint8_t> bytes;  // the cbData bytes handed over
    std::string Path() const;    // up to the first zero byte
  };

  HWND Window() const { return m_Window; }
  std::vector<HandOver> Received() const;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Create();

  Mode m_Mode;
  HWND m_Window = nullptr;
  mutable std::mutex m_Mutex;
  std::vector<HandOver> m_Received;
  std::thread m_Thread;
  std::atomic<bool> m_Stop{false};
  std::atomic<bool> m_Ready{false};
};

}  // namespace kv2::testing
