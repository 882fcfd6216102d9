/*
 * Plays one seat of a scripted game over a link. Run logs in, then repeats one cycle per received
 * frame: the follower takes the frame and brings the board and ply count up to date, Answer
 * replies to the opponent's questions, and Act sends the move or closing request that is due. The
 * follower also holds the report, so a step that fails notes the reason there and returns false,
 * which ends the loop. After the login nothing is sent except in response to a frame, so the
 * server's packets set the pace.
 */
#include "tools/dravo-table/kv2_raw_seat.h"

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/testing/game_services_stub.h"
#include "tools/dravo-table/kv2_game_follower.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
using Bytes = std::vector<std::uint8_t>;

class RawSession {
 public:
  RawSession(table::ClientLink& link, const SeatPlan& plan) : m_Link(link), m_Plan(plan), m_Game(plan) {}
  SeatReport Run();

 private:
  bool Fail(const std::string& why) { return m_Game.Fail(why); }
  bool Receive(Bytes& frame);
  bool Send(const Bytes& packet) {
    return m_Link.Send(packet) || Fail("the server took no more packets" + m_Game.AtPly());
  }
  bool SendGame(uint32_t subType, const Bytes& payload) {
    return Send(hall::Encode(hall::GameLogic{0, static_cast<uint32_t>(m_Plan.table), subType, payload}));
  }
  // The sender writes into a stub that collects its messages, and these then go out in order as
  // game packets for this table. The payloads thus come from the kv2 client's own senders and are
  // not built a second time here.
  bool SendClient(void (*sender)(IGameServices*)) {
    kv2::testing::GameServicesStub services;
    sender(&services);
    for (const auto& m : services.sent)
      if (!SendGame(m.subType, m.payload)) return false;
    return true;
  }
  bool Login();
  bool Answer();
  bool Act();

  table::ClientLink& m_Link;
  const SeatPlan& m_Plan;
  Kv2GameFollower m_Game;
  bool m_Sent = false, m_Ended = false, m_OfferedDraw = false;
  std::size_t m_SentAt = 0;
};

// Waits in slices of 100 ms so that the plan's interrupt is asked between them. The count starts
// at zero on each call, so the watchdog limits one silence and not the whole game.
bool RawSession::Receive(Bytes& frame) {
  const auto slice = std::chrono::milliseconds(100);
  std::chrono::milliseconds waited{0};
  for (;;) {
    switch (m_Link.Receive(frame, slice)) {
      case table::ClientLink::Status::Frame: return true;
      case table::ClientLink::Status::Closed: return Fail("the connection to the server closed" + m_Game.AtPly());
      case table::ClientLink::Status::Timeout: break;
    }
    waited += slice;
    if (m_Plan.interrupt)
      if (std::string why = m_Plan.interrupt(); !why.empty()) return Fail(why);
    if (waited >= m_Plan.watchdog)
      return Fail("seat hung: nothing from the server for " + std::to_string(waited.count()) + " ms" +
                  m_Game.AtPly());
  }
}

bool RawSession::Login() {
  // A watcher asks for chair -1, but the answer is expected to name chair 0 for it, hence the max
  // in the check below.
  const int32_t chair = m_Plan.role == table::Role::Red ? 0 : m_Plan.role == table::Role::Black ? 1 : -1;
  if (!Send(hall::Encode(hall::LoginReq{m_Plan.name, m_Plan.userId, m_Plan.table, chair}))) return false;
  Bytes frame;
  if (!Receive(frame)) return false;
  hall::LoginAck ack;
  if (!hall::Decode(frame, ack)) return Fail("the server's first packet is no login answer");
  if (ack.result != 0) return Fail("login refused (" + std::to_string(ack.result) + ")");
  if (ack.gameName != "Dravo" || ack.seatCount != 2 || ack.userId != m_Plan.userId || ack.table != m_Plan.table ||
      ack.chair != std::max(chair, 0))
    return Fail("the login answer names another room or seat");
  if (!Send(hall::Encode(hall::GameEnterReq{static_cast<uint32_t>(m_Plan.table)}))) return false;
  return !m_Game.IsPlayer() || Send(hall::EncodeBare(hall::kGameStartReq));
}

SeatReport RawSession::Run() {
  if (Login()) {
    Bytes frame;
    // The end of the game alone does not end the loop; the follower must also report that it
    // stopped.
    while (!(m_Game.GameOver() && m_Game.Stopped())) {
      if (!Receive(frame) || !m_Game.Take(frame) || !Answer() || !Act()) break;
    }
  }
  return m_Game.Report();
}

// The opponent's questions: a draw is agreed only at the end of a game played to a draw, a
// take-back never; a draw offer of this seat that is refused fails the game.
bool RawSession::Answer() {
  if (m_Game.DrawAsked()) {
    m_Game.DrawAsked() = false;
    // A draw is agreed when the plan ends in one and the last scripted move has been played: with
    // 80 moves, at ply 80 and not at 79.
    const bool agree = m_Plan.end == EndMode::Draw && m_Game.Plies() == m_Plan.game->moves.size();
    if (!SendClient(agree ? +[](IGameServices* s) { SendDrawAnswer(s, true); }
                          : +[](IGameServices* s) { SendDrawAnswer(s, false); }))
      return false;
  }
  if (m_Game.RepentAsked()) {
    m_Game.RepentAsked() = false;
    if (!SendClient(+[](IGameServices* s) { SendRepentAnswer(s, false); })) return false;
  }
  if (m_Game.Undos() > 0) return Fail("a take-back nobody asked for" + m_Game.AtPly());
  if (m_OfferedDraw && m_Game.DrawRefusals() > 0) return Fail("the draw offer was refused" + m_Game.AtPly());
  return true;
}

bool RawSession::Act() {
  if (!m_Game.OwnTurn()) return true;
  const std::size_t ply = m_Game.Plies();
  // Act runs after every frame, and the ply stays the same until the follower has taken the move.
  // Without this check a frame in between would send the same move twice.
  if (m_Sent && m_SentAt == ply) return true;
  m_Sent = true;
  m_SentAt = ply;
  if (ply < m_Plan.game->moves.size()) {
    const table::Move& m = m_Plan.game->moves[ply];
    CGameMsgBuffer buffer;
    // The cells are read from the board as it stands before the move, origin first and then
    // target.
    buffer.WriteCell(m_Game.Board().Cell(m.fromRow, m.fromCol)).WriteCell(m_Game.Board().Cell(m.toRow, m.toCol));
    return SendGame(MSG_MOVE, Bytes(buffer.Data(), buffer.Data() + buffer.Size()));
  }
  if (m_Ended) return true;
  m_Ended = true;
  if (m_Plan.end == EndMode::Draw) {
    // Set before the offer goes out, so that Answer treats a later refusal as a failure.
    m_OfferedDraw = true;
    return SendClient(SendDrawRequest);
  }
  return SendClient(SendResign);
}

}  // namespace

SeatReport Kv2RawSeat::Play(table::ClientLink& link, const SeatPlan& plan) { return RawSession(link, plan).Run(); }

}  // namespace dravo_table
