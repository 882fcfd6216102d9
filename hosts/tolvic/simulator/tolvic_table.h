// TolvicTable: dravo-tolvic at a table of the simulated Tolvic host. It loads the plug-in with
// dlopen (the seam is all it knows of it), makes the table window (the view's parent and the
// program's main window) and the host objects, opens the game window and hands the client
// the site. Down from the server come game events and the host's notices; each notice first
// brings the players up to date, as the host would before telling the client. Up go site
// commands and link frames (server_seam.h). Everything runs on the calling (GUI) thread.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_creator.h"
#include "hosts/tolvic/simulator/host_objects.h"
#include "hosts/tolvic/simulator/plugin_library.h"
#include "hosts/tolvic/simulator/table_window.h"

namespace tolvic::sim {

struct TableOptions {
  std::string pluginPath = DefaultPluginPath();
  // The host's resource module (a folder, LoadLibraryA); empty: none.
  std::string resourceModule;
  std::string recordDir;
  uint16_t linkWord = 0x1234;  // the link sender's start word
  uint32_t linkHostValue = 0;
  bool traceSink = true;  // whether GetTraceSink has one to give
};

class TolvicTable {
 public:
  explicit TolvicTable(IServerUplink* server = nullptr);
  ~TolvicTable();
  TolvicTable(const TolvicTable&) = delete;
  TolvicTable& operator=(const TolvicTable&) = delete;

  // dlopen, GetGameCreator, SetHost. False with `error`.
  bool Load(const TableOptions& options, std::string& error);
  // The table window, CreateGameWindow, GetGameClient, IGameEvents by QueryInterface,
  // SetSite. False with `error`.
  bool Open(std::string& error);
  void SetServer(IServerUplink* server);

  IGameCreator* Creator() const { return m_Creator; }
  IGameClient* Client() const { return m_Client; }
  IGameEvents* Events() const { return m_Events; }
  HWND TableHandle() const { return m_Window.Handle(); }
  HWND ViewHandle() const { return m_View; }
  HostCallLog& Calls() { return m_Log; }
  SimGameHost& Host() { return m_Host; }
  SimGameSite& Site() { return m_Site; }
  SimTraceSink& TraceSink() { return m_TraceSink; }
  TableWindow& Window() { return m_Window; }

  // --- Players -------------------------------------------------------------------------
  // Sits a player down (or changes what the host knows of it).
  void SetPlayer(int seat, const PlayerInfo& info);
  void RemovePlayer(int seat);
  // The local user: the player on `seat`, or a watcher viewing `seat` (state 7).
  void SetSelfSeated(int seat);
  void SetSelfWatching(int seat, std::string name = "watcher", int rights = 0);
  SimPlayer* Player(int seat);
  SimPlayer* Self() { return m_Self; }

  // --- Down from the server --------------------------------------------------------------
  HRESULT DeliverEvent(int type, const std::vector<uint8_t>& payload);
  HRESULT NotifyReset();
  HRESULT NotifyPlayerChanged(int seat, int state);
  // Every seated player becomes 5 (playing), then OnGameStarted.
  HRESULT NotifyStarted();
  HRESULT NotifyComeback(const ComebackState& state);
  HRESULT NotifyComebackBytes(const std::vector<uint8_t>& bytes);
  HRESULT NotifyGameOver(const GameResult& result);
  HRESULT NotifyGameOverBytes(const std::vector<uint8_t>& bytes);
  // Every seated player becomes 3 (seated), then OnGameStopped.
  HRESULT NotifyStopped();
  HRESULT NotifyAborted();
  HRESULT NotifyPause(int seat);
  HRESULT NotifyResume(int seat);
  HRESULT NotifyReadyCountdown(bool start, int seat);

  // Dispatches what the client posted; a WM_CLOSE found here was posted.
  void Pump() { m_Window.PumpPosted(); }
  const std::vector<TableWindow::Leaving>& Leavings() const { return m_Window.Leavings(); }
  // Closes the table window (and with it the client's view).
  void CloseWindow();

 private:
  HostCallLog m_Log;
  SimPlayerTable m_Table{&m_Log};
  SimGameSite m_Site{&m_Log, &m_Table};
  SimGameHost m_Host{&m_Log};
  SimTraceSink m_TraceSink{&m_Log};
  std::array<std::unique_ptr<SimPlayer>, 2> m_Seats;
  std::unique_ptr<SimPlayer> m_Watcher;
  SimPlayer* m_Self = nullptr;
  TableWindow m_Window;
  PluginLibrary m_Library;
  HMODULE m_Resources = nullptr;
  IGameCreator* m_Creator = nullptr;
  IGameClient* m_Client = nullptr;
  IGameEvents* m_Events = nullptr;
  HWND m_View = nullptr;
};

}  // namespace tolvic::sim
