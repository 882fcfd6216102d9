// TableSim: what both Kerrow25 hosts' simulators share. It loads a plug-in with dlopen (its
// three exports and its version checked), drives a table's life in the host's order (each
// step refused out of order with a line in Log()), and around the plug-in plays the host:
//
//   - the table frame is made first and handed to the server client and the game module as
//     their notify window; it passes notifications on to the game window (a send on its own
//     thread) and drops them while there is none; every one is noted with whether the
//     network thread was waiting for it;
//   - the game window is a child of the frame at the table size, on an engine screen of its
//     size; Frame() renders one frame and can write it as PNG; RunLive shows the table in a
//     real window (platform/live);
//   - a scripted server: FromServer hands a message to the network thread (threaded runs) or
//     to the game module on the caller's thread (deterministic runs); what the module sends
//     is kept in Sent();
//   - input as real messages, as the live window makes them: the cursor moves, WM_SETCURSOR,
//     then the posted mouse message, dispatched.
//
// The host-specific steps are the derived simulator's (HallSim, PellumSim).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engines/vantor/v_graph.h"
#include "hosts/hall/kerrow25/game_server_client.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/kerrow25/notify_frame.h"
#include "hosts/hall/kerrow25/sim/plugin_library.h"
#include "hosts/hall/kerrow25/sim/table_life.h"

class CVWnd;

namespace kerrow25::sim {

struct TableOptions {
  std::string plugin;  // path of the plug-in library
  int width = 1004;    // the table window's client size
  int height = 680;
  bool threaded = true;  // messages on the network thread (false: on the caller's thread)
  uint8_t seat = 1;      // the own seat until the server says another
};

class TableSim {
 public:
  struct Notice {
    WPARAM code;
    LPARAM lParam;
    bool delivered;       // reached a game window
    bool networkWaiting;  // the network thread was inside a message meanwhile
  };

  explicit TableSim(TableOptions options);
  virtual ~TableSim();
  TableSim(const TableSim&) = delete;
  TableSim& operator=(const TableSim&) = delete;

  // The steps, in order; each false (and a line) when refused or when it fails.
  bool Load();
  bool CreateCreator();
  bool CreateFrame();
  bool CreateServerClient();
  bool CreateGameModule();
  bool CreateWindow();
  bool LoadRes();
  bool Open();  // every step up to the resources
  bool ReleaseRes();
  bool ReleaseWindow();
  bool ReleaseGameModule();
  bool ReleaseServerClient();
  bool ReleaseFrame();
  bool ReleaseCreator();
  // Releases everything made, the network thread first, then the steps in reverse.
  void Close();

  // The server's side.
  void FromServer(std::vector<uint8_t> message);
  void FromServer(const HostMessage& message) { FromServer(EncodeHostMessage(message)); }
  // Until the network thread has handled everything, then dispatches what it posted.
  void Settle();
  // Seats the own user and an opponent (host messages: own seat, both users).
  void SeatPlayers(const std::string& gbkOwnName, const std::string& gbkOtherName);
  std::vector<std::vector<uint8_t>> Sent() const;

  // Input at a point of the game window's client area.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void Click(int x, int y);
  void RightClick(int x, int y);

  // One frame of the table; with a path, the table window's picture as PNG.
  bool Frame(const std::string& pngPath = "", std::string* error = nullptr);
  // Shows the table in a real window and runs it until that window is closed; false (and
  // `error`) without a display.
  bool RunLive(std::string& error, int framesPerSecond = 30);

  const std::vector<std::string>& Log() const { return m_Log; }
  std::vector<Notice> Notices() const;
  Step At() const { return m_Life.At(); }
  Sendra2::GameServerClient* Client() const { return m_pClient; }
  Sendra2::GSC_GameModule* Module() const { return m_pClient ? m_pClient->m_pGameModule : nullptr; }
  Sendra2::NotifyFrame* TableFrame() const { return m_pFrame; }
  CVWnd* Window() const { return m_pWindow; }
  VGraph& Graph() { return m_Graph; }
  Sendra2::GSC_UserDataManage& Users() { return m_Users; }
  Sendra2::GameServerInfo& Room() { return m_Room; }
  uint32_t PluginVersion() const { return m_Version; }
  const TableOptions& Options() const { return m_Options; }

 protected:
  // The host's own steps.
  virtual UINT NotifyMsg() const = 0;
  virtual uint32_t ExpectedVersion() const = 0;
  virtual bool FindExports(const PluginLibrary& library, std::string& error) = 0;
  virtual uint32_t CallGetVer() = 0;
  virtual bool DoCreateCreator() = 0;
  virtual Sendra2::NotifyFrame* DoCreateFrame() = 0;
  virtual Sendra2::GameServerClient* DoCreateServerClient(HWND frame) = 0;
  virtual CVWnd* DoCreateWindow() = 0;  // the object only; the simulator makes its window
  virtual bool DoLoadRes() = 0;
  virtual void DoReleaseRes() = 0;
  virtual void DoRender() = 0;
  virtual void DoReleaseWindow() = 0;
  virtual void DoReleaseServerClient() = 0;
  virtual void DoReleaseFrame() = 0;
  virtual void DoReleaseCreator() = 0;

  void Note(std::string line) { m_Log.push_back(std::move(line)); }
  HWND HallWindow() const { return m_hHall; }

 private:
  void Mouse(UINT message, int x, int y, WPARAM keys);

  TableOptions m_Options;
  TableLife m_Life;
  PluginLibrary m_Library;
  uint32_t m_Version = 0;
  VGraph m_Graph;
  Sendra2::GSC_UserDataManage m_Users;
  Sendra2::GameServerInfo m_Room;
  HWND m_hHall = nullptr;
  Sendra2::NotifyFrame* m_pFrame = nullptr;
  Sendra2::GameServerClient* m_pClient = nullptr;
  CVWnd* m_pWindow = nullptr;
  std::vector<std::string> m_Log;
  mutable std::mutex m_Mutex;
  std::vector<std::vector<uint8_t>> m_Sent;
  std::vector<Notice> m_Notices;
};

}  // namespace kerrow25::sim
