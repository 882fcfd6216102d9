/*
 * Carries frames between the server's connection and the host's simulator and keeps a running
 * LinkState of the game from both directions. Incoming frames are handled one by one in Receive on
 * a thread of its own; outgoing ones pass through the sink that Start puts into the module. Both
 * ways meet in Observe, which holds the mutex while it updates the state, and State hands out a
 * copy under the same mutex. Once the seat is known, the receiving thread stands still until
 * WindowUp or Stop is called.
 */
#include "tools/dravo-table/kerrow25_link.h"

#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hosts/hall/kerrow25/host_messages.h"

namespace dravo_table {

namespace hc = hallclient;

Kerrow25Link::Kerrow25Link(table::ClientLink& link, kerrow25::sim::TableSim& sim, const hc::Flavour& flavour)
    : m_Link(link), m_Sim(sim), m_Flavour(flavour) {}

Kerrow25Link::~Kerrow25Link() { Stop(); }

void Kerrow25Link::Start() {
  if (Sendra2::GSC_GameModule* module = m_Sim.Module()) {
    module->SetSendSink([this](const uint8_t* data, uint32_t size) {
      std::vector<uint8_t> frame(data, data + size);
      // Noted before it is sent: the server's reply may arrive on the other thread at once, and
      // its move must come after this one in the list.
      Observe(frame, true);
      m_Link.Send(frame);
    });
  }
  m_Thread = std::thread([this] { Receive(); });
}

void Kerrow25Link::Stop() {
  {
    // The flag is atomic, yet it is set under the mutex: a waiter that has just tested its
    // condition but does not sleep yet would otherwise miss the notification and hang.
    std::lock_guard lock(m_Mutex);
    m_Stop = true;
  }
  m_WindowChanged.notify_all();
  // The receiving thread may be waiting for a picture, so the hold is told to stop before the
  // join.
  if (m_Hold) m_Hold->Stop();
  // A link that was never started, or was stopped before its destructor ran, has nothing to join.
  if (m_Thread.joinable()) m_Thread.join();
  // The sink captures `this` and must not outlive the link.
  if (Sendra2::GSC_GameModule* module = m_Sim.Module()) module->SetSendSink(nullptr);
}

bool Kerrow25Link::Send(const std::vector<uint8_t>& frame) { return m_Link.Send(frame); }

void Kerrow25Link::WindowUp() {
  {
    std::lock_guard lock(m_Mutex);
    m_WindowUp = true;
  }
  m_WindowChanged.notify_all();
}

// Once seated, the next frame waits until the window is up.
void Kerrow25Link::WaitForWindow() {
  std::unique_lock lock(m_Mutex);
  if (!m_State.seated) return;
  m_WindowChanged.wait(lock, [this] { return m_WindowUp || m_Stop; });
}

void Kerrow25Link::HoldAtPlies(std::function<bool(size_t ply)> pictured) {
  m_Hold = std::make_unique<PictureHold>(std::move(pictured));
}

void Kerrow25Link::Looked(size_t ply) {
  if (m_Hold) m_Hold->Looked(ply);
}

void Kerrow25Link::WaitForPictures() {
  if (!m_Hold) return;
  size_t plies = 0;
  {
    // The lock covers only the reading of the count. Held during the wait, it would block State,
    // which the seat calls on the same mutex.
    std::lock_guard lock(m_Mutex);
    plies = m_State.moves.size();
  }
  while (!m_Hold->WaitFor(plies, std::chrono::milliseconds(100))) {
  }
}

LinkState Kerrow25Link::State() const {
  std::lock_guard lock(m_Mutex);
  return m_State;
}

void Kerrow25Link::Receive() {
  std::vector<uint8_t> frame;
  while (!m_Stop) {
    // The short timeout lets a quiet connection notice m_Stop.
    const auto status = m_Link.Receive(frame, std::chrono::milliseconds(50));
    if (status == table::ClientLink::Status::Closed) {
      std::lock_guard lock(m_Mutex);
      m_State.closed = true;
      return;
    }
    if (status != table::ClientLink::Status::Frame) continue;
    // To the host's network thread first, then into the state the seat reads: a seat that sees
    // the game's end settles the host, which then has the message (else the window could miss
    // the end the seat saw and save no record).
    m_Sim.FromServer(frame);
    Observe(frame, false);
    WaitForWindow();
    WaitForPictures();
  }
}

void Kerrow25Link::Observe(const std::vector<uint8_t>& frame, bool sent) {
  std::lock_guard lock(m_Mutex);
  // Only incoming frames count as signs of life from the server, and they do so even when too
  // short to be read below.
  if (!sent) {
    m_State.lastFrame = std::chrono::steady_clock::now();
    ++m_State.received;
  }
  if (frame.size() < 4) return;
  if ((frame[2] >> 2) == kerrow25::kHostMainType) {
    if (!sent && frame[3] == kerrow25::HOST_MSG_SELF) m_State.seated = true;
    return;
  }
  if ((frame[2] >> 2) == m_Flavour.mainType && !ObserveGame(frame, sent)) {
    ++m_State.refused;
    if (m_State.problem.empty()) {
      m_State.problem = std::string(sent ? "sent" : "received") + " message " + std::to_string(frame[3]) +
                        " does not read";
    }
  }
}

// The moves and the phase of the game, read with the clients' own readers.
bool Kerrow25Link::ObserveGame(const std::vector<uint8_t>& frame, bool sent) {
  LinkState& s = m_State;
  const hc::MessageReader r(frame.data(), frame.size());
  const uint8_t sub = frame[3];
  std::string why;
  // The mover follows from the position in the list, not from the frame: the 1st and 3rd move are
  // Red's, the 2nd is Black's.
  auto push = [&](const table::Move& m) {
    s.moves.push_back(m);
    s.movers.push_back(s.moves.size() % 2 == 1 ? table::Side::Red : table::Side::Black);
    s.plies = static_cast<int>(s.moves.size());
  };
  if (sent) {
    if (sub != hc::DRAVO_MSG_C_PLAYCHESS) return true;
    // Four header bytes and four coordinates.
    if (frame.size() != 8) return false;
    push(table::Move{frame[4], frame[5], frame[6], frame[7]});
    return true;
  }
  if (const hc::ServerMessageInfo* info = m_Flavour.FindServerMessage(sub); info && info->size != frame.size()) {
    return false;
  }
  switch (sub) {
    case hc::DRAVO_MSG_GAMEBEGIN: {
      hc::GameBeginMsg m;
      if (!hc::ReadGameBegin(m_Flavour, r, m, why)) return false;
      s.moves.clear(), s.movers.clear(), s.plies = 0;
      s.ended = false, s.dismissed = false;
      // With time negotiation this message only opens the talks; play starts with GAMEBEGINREAL,
      // which clears the lists again.
      if (m_Flavour.timeNegotiation) {
        s.negotiating = true;
      } else {
        s.playing = true;
      }
      return true;
    }
    case hc::DRAVO_MSG_S_GAMEBEGINREAL: {
      if (!m_Flavour.timeNegotiation) return true;
      hc::GameBeginRealMsg m;
      if (!hc::ReadGameBeginReal(r, m, why)) return false;
      s.moves.clear(), s.movers.clear(), s.plies = 0;
      s.negotiating = false, s.playing = true;
      return true;
    }
    case hc::DRAVO_MSG_S_SETTIMEDISMISS:
      if (!m_Flavour.timeNegotiation) return true;
      s.negotiating = false, s.dismissed = true, s.ended = true;
      return true;
    case hc::DRAVO_MSG_USER_PLAYCHESS: {
      hc::PlayChessMsg m;
      if (!hc::ReadPlayChess(m_Flavour, r, m, why)) return false;
      push(table::Move{m.fromX, m.fromY, m.toX, m.toY});
      return true;
    }
    case hc::Dravo_S_HQ:
      // An undo takes back two plies, one of each side: 7 moves become 5. A list of one move just
      // becomes empty.
      for (int i = 0; i < 2 && !s.moves.empty(); ++i) s.moves.pop_back(), s.movers.pop_back();
      s.plies = static_cast<int>(s.moves.size());
      return true;
    // The moves are emptied here because GAMEDATA appends, possibly in several chunks, and would
    // otherwise add the game to what was already noted.
    case hc::DRAVO_MSG_GAMEINFO: {
      hc::GameInfoMsg m;
      if (!hc::ReadGameInfo(m_Flavour, r, m, why)) return false;
      s.moves.clear(), s.movers.clear(), s.plies = 0;
      s.playing = !m_Flavour.timeNegotiation || m.negoState == 4;
      s.negotiating = !s.playing;
      return true;
    }
    case hc::DRAVO_MSG_GAMEDATA: {
      hc::GameDataMsg m;
      if (!hc::ReadGameData(r, m, why)) return false;
      for (int i = 0; i < m.count; ++i) {
        const auto& mv = m.moves[static_cast<size_t>(i)];
        push(table::Move{mv.fromX, mv.fromY, mv.toX, mv.toY});
      }
      return true;
    }
    case hc::DRAVO_MSG_GAMEEND: {
      hc::GameEndMsg m;
      if (!hc::ReadGameEnd(r, m, why)) return false;
      s.ended = true, s.playing = false;
      s.endKind = m.endKind, s.endParam = m.param;
      return true;
    }
    default:
      return true;
  }
}

}  // namespace dravo_table
