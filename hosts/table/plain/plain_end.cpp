/*
 * Carries the plain protocol between one connection and the table core. A session registers itself
 * as a participant when it is built, and the id it gets back goes with its later calls. Incoming
 * frames are decoded in OnFrame and become core calls; the core replies through the notice
 * methods, which encode one frame each and send it to the same connection. A request the core
 * refuses comes back through OnRefused, while a frame that cannot be decoded is logged and gets no
 * reply.
 */
#include "hosts/table/plain/plain_end.h"

#include "hosts/table/plain/plain_wire.h"

namespace table::plain {

namespace {

class PlainSession final : public EndSession, public Participant {
 public:
  PlainSession(const EndContext& c, const TableOptions& options) : m_Ctx(c), m_Options(options) {
    m_Id = m_Ctx.core.Add(*this, ParticipantInfo{"plain " + std::to_string(c.connection), 0, false,
                                                  Capabilities::All()});
  }
  // When OnClosed came first, this passes the same id again, so Remove has to accept an id that is
  // already gone.
  ~PlainSession() override { m_Ctx.core.Remove(m_Id); }

  void OnFrame(std::span<const std::uint8_t> frame) override;
  void OnClosed(CloseReason) override { m_Ctx.core.Remove(m_Id); }

  void OnSeat(const SeatNotice& n) override {
    Out(Writer(kSeat).U32(n.who).U8(static_cast<std::uint8_t>(n.role)).U8(static_cast<std::uint8_t>(n.state)));
  }
  void OnGameStart(const GameStartNotice& n) override {
    Out(Writer(kStart).U32(static_cast<std::uint32_t>(n.gameNumber)).U8(static_cast<std::uint8_t>(n.ownSide)).U8(n.negotiating));
  }
  // The number of moves goes ahead of them so that the receiver knows where the list ends. Neither
  // the side of each move nor the clocks are in the frame.
  void OnGameState(const GameSnapshot& s) override {
    Writer w(kState);
    w.U8(static_cast<std::uint8_t>(s.start.ownSide)).U16(static_cast<std::uint32_t>(s.moves.size()));
    for (const PlayedMove& m : s.moves) w.MoveBytes(m.move);
    Out(w);
  }
  void OnNegotiation(const NegotiationNotice& n) override {
    Out(Rule(Writer(kNegotiation).U8(static_cast<std::uint8_t>(n.stage)), n.rule));
  }
  // Of the clocks, just the game time left of each side is sent, red first, whoever made the move.
  void OnMove(const MoveNotice& n) override {
    Out(Writer(kMoved)
            .U16(static_cast<std::uint32_t>(n.ply))
            .U8(static_cast<std::uint8_t>(n.played.side))
            .MoveBytes(n.played.move)
            .U32(static_cast<std::uint32_t>(n.clocks.red.gameLeftMs))
            .U32(static_cast<std::uint32_t>(n.clocks.black.gameLeftMs)));
  }
  void OnTurn(const TurnNotice& n) override { Out(Writer(kTurn).U8(static_cast<std::uint8_t>(n.toMove))); }
  void OnRequest(const RequestNotice& n) override {
    Out(Writer(kAsked).U8(static_cast<std::uint8_t>(n.kind)).U8(static_cast<std::uint8_t>(n.fromSide)).U8(static_cast<std::uint32_t>(n.args.undoPlies)));
  }
  void OnAnswer(const AnswerNotice& n) override {
    Out(Writer(kAnswered).U8(static_cast<std::uint8_t>(n.kind)).U8(n.agreed).U8(static_cast<std::uint8_t>(n.refusal)));
  }
  void OnUndo(const UndoNotice& n) override {
    Out(Writer(kUndone).U16(static_cast<std::uint32_t>(n.pliesTaken)).U16(static_cast<std::uint32_t>(n.keep)));
  }
  void OnTimeRule(const TimeRuleNotice& n) override { Out(Rule(Writer(kTimeRule), n.rule).U8(n.swapSidesEachGame)); }
  void OnRuleWarning(const WarningNotice& n) override {
    Out(Writer(kWarning).U8(static_cast<std::uint8_t>(n.warning)).U16(static_cast<std::uint32_t>(n.ply)));
  }
  void OnResult(const ResultNotice& n) override {
    Out(Writer(kResult)
            .U8(static_cast<std::uint8_t>(n.result.reason))
            .U8(static_cast<std::uint8_t>(n.result.winner))
            .U8(static_cast<std::uint8_t>(n.result.bySide))
            .U16(static_cast<std::uint32_t>(n.plies)));
  }
  void OnChat(const ChatNotice& n) override { Out(Writer(kChatted).U32(n.from).Text(n.text)); }
  void OnRefused(std::string_view what, Refusal why) override {
    Out(Writer(kRefused).U8(static_cast<std::uint8_t>(why)).Text(std::string(what)));
  }

 private:
  static Writer& Rule(Writer& w, const TimeRule& r) {
    return w.U32(static_cast<std::uint32_t>(r.gameMs)).U32(static_cast<std::uint32_t>(r.stepMs)).U32(static_cast<std::uint32_t>(r.limitMs));
  }
  // Lets a temporary Writer be used; inside, w is an lvalue, so the call goes to the overload
  // above. The returned reference lasts only until the end of the full expression, so it has to
  // reach Out within it.
  static Writer& Rule(Writer&& w, const TimeRule& r) { return Rule(w, r); }
  void Out(const Writer& w) { m_Ctx.sender.Send(m_Ctx.connection, w.Bytes()); }
  void Unreadable(std::span<const std::uint8_t> frame) {
    m_Ctx.log("plain connection " + std::to_string(m_Ctx.connection) + ": unreadable frame of " +
              std::to_string(frame.size()) + " bytes, ignored");
  }

  EndContext m_Ctx;
  // Kept for the joins to come, where they are handed to EnsureTable.
  TableOptions m_Options;
  ParticipantId m_Id = kNoParticipant;
};

// The cases with operands read all of them first and then test Ok() once, so nothing reaches the
// core from a half-read frame. Enum bytes are range-checked before the cast, because a cast alone
// would accept any number.
void PlainSession::OnFrame(std::span<const std::uint8_t> frame) {
  Reader r(frame);
  TableCore& core = m_Ctx.core;
  switch (r.Op()) {
    case kJoin: {
      const auto id = static_cast<TableId>(r.U32());
      const std::uint32_t role = r.U8();
      // 3 is Role::Watcher, the last role.
      if (!r.Ok() || role > 3) return Unreadable(frame);
      // Join names the table by its id alone, so the table is ensured first.
      core.EnsureTable(id, m_Options);
      core.Join(m_Id, id, static_cast<Role>(role));
      return;
    }
    case kReady: core.Ready(m_Id); return;
    case kMove: {
      const Move m = r.MoveBytes();
      if (!r.Ok()) return Unreadable(frame);
      core.PlayMove(m_Id, m);
      return;
    }
    case kRequest: {
      const std::uint32_t kind = r.U8();
      RequestArgs args;
      args.undoPlies = static_cast<int>(r.U8());
      // The braces matter: a braced list is evaluated from left to right, so the three reads fill
      // gameMs, stepMs and limitMs in frame order. The undo count and the rule are read for every
      // kind, so a draw request carries them too.
      args.proposal.rule = {r.U32(), r.U32(), r.U32()};
      if (!r.Ok() || kind > 3) return Unreadable(frame);
      core.Request(m_Id, static_cast<RequestKind>(kind), args);
      return;
    }
    case kAnswer: {
      const std::uint32_t kind = r.U8();
      const std::uint32_t agree = r.U8();
      if (!r.Ok() || kind > 3) return Unreadable(frame);
      // Any nonzero byte counts as agreement.
      core.Answer(m_Id, static_cast<RequestKind>(kind), agree != 0);
      return;
    }
    case kResign: core.Resign(m_Id); return;
    case kClaim: {
      const std::uint32_t kind = r.U8();
      const std::uint32_t detail = r.U8();
      if (!r.Ok() || kind > 5) return Unreadable(frame);
      // The text stays empty, even for a DataError claim, because this frame has no field for it.
      core.Claim(m_Id, RuleClaim{static_cast<ClaimKind>(kind), static_cast<int>(detail), {}});
      return;
    }
    case kWarningAnswer: {
      const std::uint32_t insist = r.U8();
      if (!r.Ok()) return Unreadable(frame);
      core.AnswerWarning(m_Id, insist != 0);
      return;
    }
    case kLeave: core.Leave(m_Id); return;
    // The text has no length check here; whatever follows the opcode is the message.
    case kChat: core.Chat(m_Id, r.Rest()); return;
    default: Unreadable(frame); return;
  }
}

}  // namespace

// The session is already registered with the core when it is returned, and the caller owns it:
// destroying it removes the participant.
std::unique_ptr<EndSession> PlainEnd::Open(const EndContext& context) {
  return std::make_unique<PlainSession>(context, m_Options);
}

}  // namespace table::plain
