/*
 * Puts up a window that other code can find by its property, and stores the data sent to it with
 * WM_COPYDATA. Create builds the window and then swaps in Proc, which copies each hand-over into a
 * list under a mutex; Received returns a copy of that list. In the silent mode a separate thread
 * creates and destroys the window, and two atomic flags carry "ready" and "stop" across.
 */
#include "kv2/client/testing/fake_record_viewer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "kv2/client/record_viewer.h"
#include "platform/win/window.h"

namespace kv2::testing {

namespace {

// The function-local static registers the class once per process, however many viewers are made.
const char* ViewerClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DravoFakeRecordViewer";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "DravoFakeRecordViewer";
}

}  // namespace

std::string FakeRecordViewer::HandOver::Path() const {
  // Without a zero byte, find returns the end and Path is the whole buffer.
  const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  return std::string(bytes.begin(), end);
}

FakeRecordViewer::FakeRecordViewer(Mode mode) : m_Mode(mode) {
  if (mode == Mode::kAnswers) {
    Create();
    return;
  }
  // Windows ties a window to the thread that creates it, so Create has to run in here for sends to
  // wait on this thread.
  m_Thread = std::thread([this] {
    Create();
    m_Ready = true;
    // Never takes a message: a send to this window waits until it gives up.
    while (!m_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // DestroyWindow works just from the creating thread, so the destructor sets m_Stop and joins
    // instead.
    DestroyWindow(m_Window);
  });
  while (!m_Ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeRecordViewer::~FakeRecordViewer() {
  if (m_Thread.joinable()) {
    m_Stop = true;
    m_Thread.join();
  } else if (m_Window != nullptr) {
    DestroyWindow(m_Window);
  }
}

void FakeRecordViewer::Create() {
  m_Window = CreateWindowExA(0, ViewerClass(), "Dravo", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  // Stored before Proc is installed, so Proc finds its object from its first message on.
  SetWindowLongPtrA(m_Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(m_Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
  SetPropA(m_Window, kRecordViewerProperty,
           reinterpret_cast<HANDLE>(static_cast<uintptr_t>(kRecordViewerPropertyValue)));
}

LRESULT CALLBACK FakeRecordViewer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FakeRecordViewer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_COPYDATA && self != nullptr) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    HandOver h;
    h.sender = wParam;
    h.dwData = copy->dwData;
    h.cbData = copy->cbData;
    const auto* bytes = static_cast<const uint8_t*>(copy->lpData);
    // The sender's buffer is valid just while the message is handled, hence the copy.
    if (bytes != nullptr) h.bytes.assign(bytes, bytes + copy->cbData);
    std::lock_guard<std::mutex> lock(self->m_Mutex);
    self->m_Received.push_back(std::move(h));
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<FakeRecordViewer::HandOver> FakeRecordViewer::Received() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Received;
}

}  // namespace kv2::testing
