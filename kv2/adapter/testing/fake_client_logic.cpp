/*
 * Writes the calls a game client gets into a journal and answers them from the switches in
 * FakeControl. CreateClientLogic makes one object that is both logic and view: Init stores the
 * services and attaches the object as the view, and timer 100 then drives the packet pump. A mutex
 * guards the journal alone; the switches, the services pointer and the counters have no lock.
 * Lines carry the client's serial number, so the calls of successive clients can be told apart.
 */
#include "kv2/adapter/testing/fake_client_logic.h"

#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "kv2/client/client_entry.h"
#include "platform/win/window.h"

namespace kv2::testing {
namespace {

// The mutex and the journal are function-local statics, so they exist at first use whatever the
// order in which source files are initialised.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}
int g_Alive = 0;
int g_Serial = 0;
IGameServices* g_Services = nullptr;

void Note(const std::string& line) {
  // The mutex is not recursive: a caller that already holds it must not call Note.
  std::lock_guard lock(Lock());
  Journal().push_back(line);
}

std::string ThreadText() {
  std::ostringstream out;
  out << std::this_thread::get_id();
  return out.str();
}

class FakeClient final : public IClientLogic, public IClientView {
 public:
  // Counting up before use makes the first client #1. g_Alive is counted apart from the serial
  // because clearing the journal restarts only the serial.
  FakeClient() : m_Serial(++g_Serial) { ++g_Alive; }
  ~FakeClient() {
    --g_Alive;
    if (g_Services == m_Services) g_Services = nullptr;
  }
  std::string Tag(const char* what) const { return std::string(what) + " #" + std::to_string(m_Serial); }

  // IClientLogic
  void Init(IGameServices* services) override {
    m_Services = services;
    g_Services = services;
    Note(Tag("Init") + " thread=" + ThreadText());
    services->SetView(this);
    services->SetTimer(100, 100);
    // This reuses id 100. On a host that replaces a timer of the same id, as CViewHost::SetTimer
    // does, one timer with a 40 ms period is left.
    services->SetTimer(100, 40);
    RefreshSeats();
    // Runs last, so the callback finds the view attached and the timer already requested.
    if (FakeControl().onInit) FakeControl().onInit(services);
  }
  void Shutdown() override {
    Note(Tag("Shutdown"));
    // OnTimer, OnDestroy and OnGameMessage test this pointer, so calls that come after Shutdown no
    // longer reach the services.
    m_Services = nullptr;
  }
  void OnGameMessage(uint32_t subType, const void* data, int length) override {
    std::string line = Tag("OnGameMessage") + " " + std::to_string(subType) + " " +
                       std::to_string(length);
    if (length > 0 && data != nullptr) {
      line += " ";
      const auto* bytes = static_cast<const uint8_t*>(data);
      // At most eight bytes are written, each in decimal with a full stop after it: the bytes 1,
      // 0, 255 become "1.0.255.". The length noted before them is the full one.
      for (int i = 0; i < length && i < 8; ++i) line += std::to_string(bytes[i]) + ".";
    }
    Note(line);
    if (subType == FakeControl().boxOnMessage && m_Services != nullptr)
      m_Services->ShowMessageBox("box", "caption", 0, false, 0);
  }
  bool OnRoomChat(int seat, int userId, const char* name, const char*, const char* text2) override {
    Note(Tag("OnRoomChat") + " " + std::to_string(seat) + " " + std::to_string(userId) + " " +
         (name ? name : "") + " " + (text2 ? text2 : ""));
    return false;
  }
  bool OnSystemText(const char* text) override {
    Note(Tag("OnSystemText") + " " + (text ? text : ""));
    return FakeControl().takeSystemText;
  }
  void RefreshSeats() override { Note(Tag("RefreshSeats")); }
  int OnWindowMessage11024(WPARAM w, LPARAM) override {
    Note(Tag("OnWindowMessage11024"));
    // The answer depends on the argument, so a test can check both directions at once: 41 comes
    // back as 42.
    return static_cast<int>(w) + 1;
  }
  void OnWindowMessage11027(WPARAM, LPARAM) override { Note(Tag("OnWindowMessage11027")); }
  void OnStartNotice() override { Note(Tag("OnStartNotice")); }
  bool Reserved9(int, int) override { return true; }
  bool Reserved10(int, int) override { return true; }
  bool Reserved11(int, int) override { return true; }
  bool OnViewCommand4(int, int, int, int) override { return true; }
  bool OnViewCommand3(int, int, int) override { return true; }
  int GetVersion() override { return FakeControl().version; }
  bool OnUserInfo(int chair, int other, const char* t1, const char*, const char*) override {
    Note(Tag("OnUserInfo") + " " + std::to_string(chair) + " " + std::to_string(other) + " " +
         (t1 ? t1 : ""));
    return false;
  }
  void SetSeatProperty(int seat, const char* name, int value) override {
    Note(Tag("SetSeatProperty") + " " + std::to_string(seat) + " " + (name ? name : "(null)") +
         " " + std::to_string(value));
  }

  // IClientView
  void OnCreate() override {
    Note(Tag("OnCreate"));
    // Bit 0 of the flags decides whether the client sizes its window: flags of 1 or 3 do, 2 leaves
    // the window as it is.
    if (m_Services != nullptr && (m_Services->GetGameFlags() & 1) != 0) {
      HWND host = m_Services->GetGameWindow();
      MoveWindow(host, 0, 0, 1024, 654, FALSE);
    }
  }
  void OnDestroy() override {
    Note(Tag("OnDestroy"));
    if (m_Services != nullptr) m_Services->KillTimer(100);
  }
  void OnHostNotify() override { Note(Tag("OnHostNotify")); }
  void OnSize(int w, int h) override {
    Note(Tag("OnSize") + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  void OnPaint(HDC) override {}
  void OnTimer(unsigned id) override {
    // Timer 100 is left out of the journal, since a line for each tick would bury the others.
    if (id != 100) Note(Tag("OnTimer") + " " + std::to_string(id));
    // If handling a message lets timer events in, for instance while a message box is open, the
    // nested tick returns here instead of starting a second pump inside the first.
    if (id != 100 || m_Services == nullptr || m_InTimer) return;
    m_InTimer = true;
    while (m_Services->ProcessGameMessage()) {
    }
    m_InTimer = false;
  }
  bool OnCommand(int id) override {
    Note(Tag("OnCommand") + " " + std::to_string(id));
    return FakeControl().takeCommands;
  }
  bool OnNcHitTest(int, int, LRESULT*) override { return false; }
  bool OnViewMessage(MSG* msg) override {
    // For these two messages wParam is read as a pointer to a zero-terminated text, so the sender
    // must pass a valid one. Other messages are left untaken.
    if (msg->message == 11034 || msg->message == 11035) {
      Note(Tag("OnViewMessage") + " " + std::to_string(msg->message) + " " +
           reinterpret_cast<const char*>(msg->wParam));
      return true;
    }
    return false;
  }
  void OnMouseMove(int, int, unsigned) override {}
  void OnMouseWheel(int x, int y, int delta, unsigned) override {
    Note(Tag("OnMouseWheel") + " " + std::to_string(x) + "," + std::to_string(y) + " " +
         std::to_string(delta));
  }
  void OnLButtonDown(int x, int y, unsigned) override {
    Note(Tag("OnLButtonDown") + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnLButtonUp(int, int, unsigned) override {}
  void OnLButtonDblClk(int, int, unsigned) override {}
  void OnRButtonDown(int, int, unsigned) override {}
  void OnRButtonUp(int, int, unsigned) override {}
  void OnRButtonDblClk(int, int, unsigned) override {}

 private:
  int m_Serial;
  IGameServices* m_Services = nullptr;
  bool m_InTimer = false;
};

}  // namespace

FakeClientControl& FakeControl() {
  static FakeClientControl control;
  return control;
}

std::vector<std::string> FakeJournal() {
  // The lock is held while the copy is made, so the caller can walk the result while other threads
  // add lines.
  std::lock_guard lock(Lock());
  return Journal();
}

void ClearFakeJournal() {
  std::lock_guard lock(Lock());
  Journal().clear();
  // The next client is #1 again; one that is still alive keeps the number it has.
  g_Serial = 0;
}

IGameServices* FakeServices() { return g_Services; }
int FakeClientsAlive() { return g_Alive; }

}  // namespace kv2::testing

using kv2::testing::FakeControl;

IClientLogic* CreateClientLogic() {
  if (FakeControl().failCreate) {
    // The switch clears itself, so a second attempt succeeds.
    FakeControl().failCreate = false;
    kv2::testing::Note("CreateClientLogic failed");
    return nullptr;
  }
  return new kv2::testing::FakeClient;
}

void DestroyClientLogic(IClientLogic* logic) {
  if (logic == nullptr) return;
  // The downcast holds because CreateClientLogic makes no other type. The line is noted before the
  // delete because Tag reads the object.
  auto* fake = static_cast<kv2::testing::FakeClient*>(logic);
  kv2::testing::Note(fake->Tag("DestroyClientLogic"));
  delete fake;
}

bool GetGameInfo(GameInfo* info) {
  if (info == nullptr) return false;
  info->flags = FakeControl().gameFlags;
  info->gameId = 12020101;
  std::memset(info->name, 0, sizeof info->name);
  std::strncpy(info->name, "Dravo", sizeof info->name);
  info->hostParam = 2;
  return true;
}
