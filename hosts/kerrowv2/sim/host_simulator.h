// kerrowv2::sim::HostSimulator: the KerrowV2 host around one game plug-in. It makes a run
// folder (the host program's folder), loads the plug-in with dlopen and reaches it only
// through the seam (plugin_seam.h), keeps a hall window, logs the network player in over a
// link whose server end the caller plays (its own queue, or a table server's connection),
// and drives the GUI thread (the thread that made the simulator) in virtual time.
//
// Packets from the server: Inject hands one to the real network thread and returns once its
// ProcessPacket has returned (serving the GUI thread meanwhile); InjectOnGui runs ProcessPacket
// on the GUI thread (deterministic: its SendMessage calls become direct calls). What the host
// sends, the hall window's messages, the host calls, the host log, launches and files are
// captured for the caller to read.
//
// Idle: every packet the server sent has been handled and handed to the game client, and no
// move or result animation that such a packet started is still running (the times come from
// the skin). A driver moves virtual time frame by frame while the table is not idle and waits
// for the server in real time (ServeUntil) while it is.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/kerrowv2/plugin_seam.h"
#include "hosts/kerrowv2/queue_link.h"
#include "hosts/kerrowv2/sim/hall_window.h"
#include "hosts/kerrowv2/sim/link_tap.h"
#include "hosts/kerrowv2/sim/skin_places.h"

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
  // The server's link (not owned; it outlives the simulator): the login goes over it and the
  // server answers it. Null: the simulator's own queue (Link()), the login answered from
  // serverInfo and login.
  IHallLink* link = nullptr;
  unsigned loginTimeoutMs = 10000;  // real time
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
  // After the login over a server's link: waits (real time, serving this thread's messages)
  // until the own record says the user sits at the table (seated, or watching) the server
  // gave, so the game window opens on the table's records. False after `limit`.
  bool WaitUntilAtTable(std::chrono::milliseconds limit);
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

  // The simulator's own queue only (no server link given).
  void Inject(const std::vector<uint8_t>& packet);
  // The hall's own start control for the table (a table that has not played yet shows no start
  // button of the game client): the game window base's ready request. False without a window.
  bool RequestStart();
  void InjectOnGui(const std::vector<uint8_t>& packet);
  // Virtual time moves on `ms`, firing due timers in order (the game's 40 ms timer: a frame).
  void Advance(uint64_t ms);
  // Told after every Advance the CPU time this thread spent in it, in ns (measurements).
  void SetAdvanceObserver(std::function<void(uint64_t cpuNs)> observer) { m_OnAdvance = std::move(observer); }
  // Everything posted to this thread so far is handled.
  void Pump();
  // Serves this thread's messages (the network thread's sends among them) in real time until
  // `done` answers true (true) or `limit` has passed (false). Virtual time stands still.
  bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  // See the top of the file. False before Load.
  bool Idle() const;
  // Packets from the server: received by the network thread, and handled by it so far.
  uint64_t PacketsReceived() const { return m_Tap ? m_Tap->ReceivedCount() : 0; }
  uint64_t PacketsHandled() const { return m_Tap ? m_Tap->HandledCount() : 0; }
  std::vector<std::vector<uint8_t>> Received(size_t first = 0) const;

  // What the host sent since the login.
  std::vector<std::vector<uint8_t>> Sent() const;
  std::vector<std::vector<uint8_t>> SentOfType(uint32_t type) const;
  void ClearSent();
  void SetSendFailure(bool fail) { m_Link.SetSendFailure(fail); }
  std::vector<std::string> HallMessages() const;
  PacketQueueLink& Link() { return m_Link; }

  // A left click at a point of the engine window's client area (the game window's when there
  // is no engine window), through the real input path. With `frameMs`, virtual time moves
  // that much after the press and after the release, so a frame sees each (a skinned button
  // takes a press and a release in different frames); without, both wait for the next frame.
  bool ClickAt(int x, int y, uint64_t frameMs = 0);
  // The board point (row 0-9, column 0-8, side 1 red / 2 black at the bottom) of the flat
  // board, from the skin's Dravo.ini grid keys, or of the 3D board; a frame runs after the
  // press and after the release.
  bool ClickBoardPoint(int row, int column, int ownSide, bool board3D = false);
  // A click at the centre of a skinned button (SkinPlaces::Button), a frame after the press
  // and after the release; false when the skin lacks it.
  bool ClickButton(const std::string& window, const std::string& control);
  // The skin's places and times (read at Load); null before.
  const SkinPlaces* Skin() const { return m_Skin.get(); }
  // The game window with its children as a PNG file.
  bool SaveGameWindowPng(const std::string& linuxPath);

 private:
  SimConfig m_Config;
  std::string m_RunFolder;
  std::string m_Error;
  std::unique_ptr<HallWindow> m_Hall;
  PacketQueueLink m_Link;
  std::unique_ptr<LinkTap> m_Tap;
  std::unique_ptr<SkinPlaces> m_Skin;
  // Virtual time until which the table has work from the packets handled so far.
  std::shared_ptr<std::atomic<uint64_t>> m_BusyUntil;
  std::function<void(uint64_t)> m_OnAdvance;
  void* m_Library = nullptr;
  UnLoadGameFunction m_UnLoadGame = nullptr;
  CRoomManager* m_Manager = nullptr;
};

}  // namespace kerrowv2::sim
