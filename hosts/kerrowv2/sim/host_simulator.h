// kerrowv2::sim::HostSimulator: the KerrowV2 host around one game plug-in. It makes a run
// folder (the host program's folder), loads the plug-in with dlopen and reaches it only
// through the seam (plugin_seam.h), keeps a hall window, logs the network player in over a
// link whose server end the caller plays, and drives the GUI thread (the thread that made the
// simulator) in virtual time.
//
// Packets from the server: Inject hands one to the real network thread and returns once its
// ProcessPacket has returned (serving the GUI thread meanwhile); InjectOnGui runs ProcessPacket
// on the GUI thread (deterministic: its SendMessage calls become direct calls). What the host
// sends, the hall window's messages, the host calls, the host log, launches and files are
// captured for the caller to read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/kerrowv2/plugin_seam.h"
#include "hosts/kerrowv2/queue_link.h"
#include "hosts/kerrowv2/sim/hall_window.h"

namespace kerrowv2::sim {

// The room of a test table: game "Dravo", two seats, server id 7.
ptGServerInfo DefaultServerInfo();

struct SimConfig {
  std::string plugin;           // the plug-in's path
  std::string skin;             // kv2 skin tree to copy into the run folder ("" for none)
  std::string hallVersion = "2.0.1.5";
  bool virtualTime = true;
  bool keepRunFolder = false;   // left on disk after Unload
  // What the login gives: the room and the own seat.
  ptGServerInfo serverInfo = DefaultServerInfo();
  HallLoginRequest login{"me", 1001, 5, 0};
  // The hall skin's parameters (set on the host's skin at Load).
  std::vector<std::pair<std::string, std::string>> skinParams = {
      {"MainIcon", "Skin\\Dravo\\Dravo.ico"}, {"APPCLIENT_NO_CHAT", "0"}};
};

class HostSimulator {
 public:
  explicit HostSimulator(SimConfig config);
  ~HostSimulator();
  HostSimulator(const HostSimulator&) = delete;
  HostSimulator& operator=(const HostSimulator&) = delete;

  // dlopen, LoadGame, login, StartGame. False (with Error()) at the first step that fails.
  bool Load();
  // StopGame, UnLoadGame, dlclose (also done by the destructor).
  void Unload();
  const std::string& Error() const { return m_Error; }

  CRoomManager* Manager() const { return m_Manager; }
  CPlayer* Player() const { return m_Manager != nullptr ? m_Manager->m_pPlayer : nullptr; }
  HWND Hall() const { return m_Hall ? m_Hall->Handle() : nullptr; }
  HWND GameWindow() const;
  // The first child window of the game window (the game client's engine window), or null.
  HWND EngineWindow() const;
  const std::string& RunFolder() const { return m_RunFolder; }
  // A symbol of the plug-in (test plug-ins export more than the seam).
  void* Symbol(const char* name) const;

  // The host asks for the game window: on this thread, or on the network thread while this
  // one keeps serving messages (`askedOn` gets that thread's id).
  LRESULT RequestSetupGame();
  LRESULT RequestSetupGameFromNetworkThread(DWORD* askedOn = nullptr);

  void Inject(const std::vector<uint8_t>& packet);
  void InjectOnGui(const std::vector<uint8_t>& packet);
  // Virtual time moves on `ms`, firing due timers in order.
  void Advance(uint64_t ms);
  // Everything posted to this thread so far is handled.
  void Pump();

  std::vector<std::vector<uint8_t>> Sent() const { return m_Link.Sent(); }
  std::vector<std::vector<uint8_t>> SentOfType(uint32_t type) const;
  void ClearSent() { m_Link.ClearSent(); }
  void SetSendFailure(bool fail) { m_Link.SetSendFailure(fail); }
  std::vector<std::string> HallMessages() const;
  PacketQueueLink& Link() { return m_Link; }

  // A left click at a point of the engine window's client area (the game window's when there
  // is no engine window), through the real input path.
  bool ClickAt(int x, int y);
  // The board point (row 0-9, column 0-8, side 1 red / 2 black at the bottom) of the flat
  // board, from the skin's Dravo.ini grid keys.
  bool ClickBoardPoint(int row, int column, int ownSide);
  // The game window with its children as a PNG file.
  bool SaveGameWindowPng(const std::string& linuxPath);

 private:
  SimConfig m_Config;
  std::string m_RunFolder;
  std::string m_Error;
  std::unique_ptr<HallWindow> m_Hall;
  PacketQueueLink m_Link;
  void* m_Library = nullptr;
  UnLoadGameFunction m_UnLoadGame = nullptr;
  CRoomManager* m_Manager = nullptr;
};

}  // namespace kerrowv2::sim
