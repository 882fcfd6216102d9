// One game client hosted the way the hall adapter hosts it, for tests, tools and benchmarks:
// virtual time, a private copy of the kv2 skin as the install directory, a hosting window,
// the recording services, and the client made, initialised and created on its view. Helpers
// drive it as a player and a server would: ticks of the 40 ms game timer, mouse and keys
// through the engine window's messages, game messages queued behind ProcessGameMessage, and
// the presented frame saved as PNG.
//
//   ClientSession s;           // services script can be changed before Start
//   s.services.chair = 1;
//   ASSERT_TRUE(s.Start());
//   s.Click(300, 200);
//   s.SaveFrame("board.png");
//
// The destructor tears down in the adapter's order: the hosting window is destroyed (the
// view's OnDestroy), then Shutdown, then DestroyClientLogic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kv2/client/client_interfaces.h"
#include "kv2/client/testing/client_host_window.h"
#include "kv2/client/testing/recording_game_services.h"
#include "kv2/client/testing/skin_copy.h"

class CClientLogic;

namespace kv2::testing {

class ClientSession {
 public:
  static constexpr int kTickMs = 40;

  ClientSession();
  ~ClientSession();
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // Makes the client, Init, then the view set-up (OnCreate, OnSize). False without a skin.
  bool Start();
  // Only Init (no engine window yet), for tests of what comes before the view.
  bool Init();
  // The view set-up after Init.
  void CreateView();
  // The teardown (also done by the destructor).
  void Stop();

  RecordingGameServices services;
  SkinCopy skin;

  ClientHostWindow& Host() { return *m_Host; }
  IClientLogic* Logic() const { return m_Logic; }
  IClientView* View() const;
  CClientLogic* Client() const;
  HWND EngineWindow() const;

  // Virtual time in steps of the game timer; each due tick pumps messages and runs a frame.
  void Tick(int ticks = 1);
  void Advance(uint64_t ms);
  // Mouse and keys, sent to the engine window as the system would.
  void MoveMouse(int x, int y);
  void LeftDown(int x, int y);
  void LeftUp(int x, int y);
  // Move, press, one tick, release, one tick.
  void Click(int x, int y);
  // Press and release, offered to the view first as the host's message loop does.
  void Key(int vk);
  void Char(unsigned code);
  void ImeChar(unsigned code);
  void QueueMessage(uint32_t subType, std::vector<uint8_t> payload);

  // The last presented frame as test-artifacts/kv2-client/<name>; the path written, or ""
  // on failure.
  std::string SaveFrame(const std::string& name) const;
  static std::filesystem::path ArtifactDir();

 private:
  std::unique_ptr<ClientHostWindow> m_Host;
  IClientLogic* m_Logic = nullptr;
  std::string m_PreviousBase;
  bool m_ViewCreated = false;
};

}  // namespace kv2::testing
