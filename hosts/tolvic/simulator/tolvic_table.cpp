/*
 * Brings the plug-in's client up in two steps and then passes on to it what the server reports.
 * Load must come before Open, which works through the creator that Load obtained. The notices
 * return E_FAIL while the interface they call is missing, as it is before Open and after
 * CloseWindow. Players are owned here by seat, while the player table, the site and m_Self are
 * given plain pointers to them.
 */
#include "hosts/tolvic/simulator/tolvic_table.h"

#include "hosts/tolvic/seam/game_client.h"
#include "platform/files/resource_module.h"

namespace tolvic::sim {

TolvicTable::TolvicTable(IServerUplink* server) { SetServer(server); }

TolvicTable::~TolvicTable() {
  // The window goes first because destroying the client's view needs the plug-in's code still
  // loaded.
  CloseWindow();
  m_Library.Close();
  if (m_Resources) FreeLibrary(m_Resources);
}

void TolvicTable::SetServer(IServerUplink* server) {
  m_Site.SetServer(server);
  m_Host.SetServer(server);
}

bool TolvicTable::Load(const TableOptions& options, std::string& error) {
  if (!options.resourceModule.empty()) {
    m_Resources = LoadLibraryA(options.resourceModule.c_str());
    if (!m_Resources) {
      error = "cannot load the resource module " + options.resourceModule;
      return false;
    }
  }
  // The host is fully set up before SetHost hands it to the plug-in. Without a resource module the
  // instance passed here is null.
  m_Host.SetResourceInstance(m_Resources);
  m_Host.SetRecordDir(options.recordDir);
  m_Host.SetLink(options.linkWord, options.linkHostValue);
  m_Host.SetTraceSink(options.traceSink ? &m_TraceSink : nullptr);
  if (!m_Library.Open(options.pluginPath, error)) return false;
  m_Creator = m_Library.GetCreator();
  if (!m_Creator) {
    error = "GetGameCreator gave no creator";
    return false;
  }
  m_Creator->SetHost(&m_Host);
  return true;
}

bool TolvicTable::Open(std::string& error) {
  if (!m_Creator) {
    error = "no plug-in loaded";
    return false;
  }
  int width = 0, height = 0;
  m_Creator->GetWindowSize(&width, &height);
  if (!m_Window.Create(width, height)) {
    error = "cannot make the table window";
    return false;
  }
  // Set before CreateGameWindow, so the host already has the table window when the plug-in builds
  // its view.
  m_Host.SetTableWindow(m_Window.Handle());
  m_View = m_Creator->CreateGameWindow(m_Window.Handle());
  if (!m_View) {
    error = "CreateGameWindow gave no window";
    return false;
  }
  m_Creator->GetGameClient(&m_Client);
  if (!m_Client) {
    error = "GetGameClient gave no client";
    return false;
  }
  void* events = nullptr;
  // QueryInterface returns an untyped pointer; the cast below is valid because it was asked for
  // exactly this interface.
  if (FAILED(m_Client->QueryInterface(IID_IGameEvents, &events)) || !events) {
    error = "the client has no IGameEvents";
    return false;
  }
  m_Events = static_cast<IGameEvents*>(events);
  // The site comes last, so both client interfaces are already held if the client calls back from
  // SetSite.
  m_Client->SetSite(&m_Site);
  return true;
}

void TolvicTable::CloseWindow() {
  // The pointers are cleared only after the window is gone; from then on a notice fails instead of
  // reaching a closed client.
  m_Window.Destroy();
  m_Client = nullptr;
  m_Events = nullptr;
  m_View = nullptr;
}

// --- Players ------------------------------------------------------------------------------

void TolvicTable::SetPlayer(int seat, const PlayerInfo& info) {
  // Only the lowest bit counts, so the index always fits the two seats: 2 means seat 0 and 3 means
  // seat 1.
  seat &= 1;
  PlayerInfo seated = info;
  seated.seat = seat;
  if (m_Seats[seat]) {
    // A player already seated is changed in place, so pointers to it held as m_Self or by the site
    // stay valid.
    m_Seats[seat]->Info() = seated;
  } else {
    m_Seats[seat] = std::make_unique<SimPlayer>(&m_Log, seated);
  }
  m_Table.Seat(seat, m_Seats[seat].get());
}

void TolvicTable::RemovePlayer(int seat) {
  seat &= 1;
  // The table, and the site if this is the local user, must let go of the player before the reset
  // below frees it.
  m_Table.Seat(seat, nullptr);
  if (m_Self == m_Seats[seat].get()) {
    m_Self = nullptr;
    m_Site.SetSelf(nullptr);
  }
  m_Seats[seat].reset();
}

void TolvicTable::SetSelfSeated(int seat) {
  // An empty seat makes the local user null, so SetPlayer has to come first.
  m_Self = m_Seats[seat & 1].get();
  m_Site.SetSelf(m_Self);
}

void TolvicTable::SetSelfWatching(int seat, std::string name, int rights) {
  PlayerInfo info;
  info.name = std::move(name);
  info.state = kStateWatching;
  info.seat = seat & 1;
  info.isPlayer = false;
  info.rights = rights;
  // The watcher is kept apart from m_Seats, so starting or stopping a game leaves its state alone
  // and RemovePlayer does not touch it.
  m_Watcher = std::make_unique<SimPlayer>(&m_Log, info);
  m_Self = m_Watcher.get();
  m_Site.SetSelf(m_Self);
}

SimPlayer* TolvicTable::Player(int seat) { return m_Seats[seat & 1].get(); }

// --- Down ---------------------------------------------------------------------------------

HRESULT TolvicTable::DeliverEvent(int type, const std::vector<uint8_t>& payload) {
  if (!m_Client) return E_FAIL;
  // An empty payload goes down as a null pointer with length 0.
  return m_Client->OnGameEvent(type, payload.empty() ? nullptr : payload.data(),
                               static_cast<int>(payload.size()));
}

HRESULT TolvicTable::NotifyReset() { return m_Client ? m_Client->OnTableReset() : E_FAIL; }

HRESULT TolvicTable::NotifyPlayerChanged(int seat, int state) {
  // The new state is stored before the client hears of it. For an empty seat the client is still
  // told, with a null player.
  SimPlayer* player = Player(seat);
  if (player) player->Info().state = state;
  return m_Client ? m_Client->PlayerChanged(seat, state, player) : E_FAIL;
}

HRESULT TolvicTable::NotifyStarted() {
  for (auto& seat : m_Seats) {
    if (seat) seat->Info().state = kStatePlaying;
  }
  return m_Client ? m_Client->OnGameStarted() : E_FAIL;
}

HRESULT TolvicTable::NotifyComeback(const ComebackState& state) {
  return NotifyComebackBytes(WriteComebackState(state));
}

// The bytes go down unchecked, so a caller can also deliver a state that WriteComebackState would
// not produce.
HRESULT TolvicTable::NotifyComebackBytes(const std::vector<uint8_t>& bytes) {
  if (!m_Client) return E_FAIL;
  return m_Client->ComebackGame(bytes.data(), static_cast<int>(bytes.size()));
}

HRESULT TolvicTable::NotifyGameOver(const GameResult& result) {
  return NotifyGameOverBytes(WriteGameResult(result));
}

HRESULT TolvicTable::NotifyGameOverBytes(const std::vector<uint8_t>& bytes) {
  if (!m_Client) return E_FAIL;
  return m_Client->GameOver(bytes.data(), static_cast<int>(bytes.size()));
}

HRESULT TolvicTable::NotifyStopped() {
  // States change first, so a client that looks at the players during OnGameStopped already finds
  // them seated.
  for (auto& seat : m_Seats) {
    if (seat) seat->Info().state = kStateSeated;
  }
  return m_Client ? m_Client->OnGameStopped() : E_FAIL;
}

// Unlike NotifyStopped, this leaves the players' states as they were.
HRESULT TolvicTable::NotifyAborted() { return m_Client ? m_Client->OnGameAborted() : E_FAIL; }

HRESULT TolvicTable::NotifyPause(int seat) {
  // Pause, resume and the ready countdown go through IGameEvents, not IGameClient; an empty seat
  // passes a null player.
  return m_Events ? m_Events->OnPlayPaused(0, Player(seat)) : E_FAIL;
}

HRESULT TolvicTable::NotifyResume(int seat) {
  return m_Events ? m_Events->OnPlayResumed(0, Player(seat)) : E_FAIL;
}

HRESULT TolvicTable::NotifyReadyCountdown(bool start, int seat) {
  if (!m_Events) return E_FAIL;
  return start ? m_Events->OnReadyCountdownStart(0, Player(seat))
               : m_Events->OnReadyCountdownStop(0, Player(seat));
}

}  // namespace tolvic::sim
