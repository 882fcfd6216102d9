// The table's own words: sides, seats, moves, time rules and clocks, requests and answers,
// rule claims and results. Protocol ends translate their host's messages into these and back;
// nothing here knows a wire format or the rules of xiangqi.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

using ParticipantId = std::uint32_t;
using TableId = std::int32_t;
inline constexpr ParticipantId kNoParticipant = 0;

// The codes match the kv2 side codes (0 none, 1 red, 2 black); red always moves first.
enum class Side : std::uint8_t { None = 0, Red = 1, Black = 2 };
Side Opponent(Side side);

// Where a participant sits at a table.
enum class Role : std::uint8_t { None, Red, Black, Watcher };
Side SideOf(Role role);
Role RoleOf(Side side);

// A participant's state at its table, as hosts show it (seated, ready, playing, watching).
enum class SeatState : std::uint8_t { Away, Seated, Ready, Playing, Watching };

// One move in absolute coordinates: column 0-8 from red's left, row 0 on black's back rank,
// row 9 on red's. Ends that speak in the mover's orientation mirror on the way in and out.
struct Move {
  std::uint8_t fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;
  bool OnBoard() const { return fromCol < 9 && toCol < 9 && fromRow < 10 && toRow < 10; }
  bool operator==(const Move&) const = default;
};
Move Mirrored(const Move& move);  // seen from the other side of the board

// Time rule of a game, in milliseconds; 0 means "none" for that part.
// game: each side's total; step: the limit per move while game time remains;
// limit: the limit per move once the game time is used up (byoyomi, read seconds).
struct TimeRule {
  std::int64_t gameMs = 0, stepMs = 0, limitMs = 0;
  bool Unlimited() const { return gameMs == 0 && stepMs == 0 && limitMs == 0; }
  bool operator==(const TimeRule&) const = default;
};

// One side's clock: time used this game, and what is left of each part right now.
struct SideClock {
  std::int64_t usedMs = 0, gameLeftMs = 0, stepLeftMs = 0, limitLeftMs = 0;
  bool operator==(const SideClock&) const = default;
};

// The table's clocks at one moment (kv2's nine clock values are rule, red, black of each part).
struct ClockSnapshot {
  TimeRule rule;
  SideClock red, black;
  Side toMove = Side::None;
  std::int64_t turnElapsedMs = 0;  // of the side to move, not yet charged
  const SideClock& Of(Side side) const { return side == Side::Black ? black : red; }
};

// A move as the game holds it.
struct PlayedMove {
  Move move;
  Side side = Side::None;
  std::int64_t chargedMs = 0;            // time the move cost its side
  std::optional<bool> givesCheck;        // filled only when a judge is installed
  std::optional<bool> captures;
};

enum class RequestKind : std::uint8_t { Draw, Undo, SeatChange, TimeRule };

// A time-rule proposal. Tolvic proposals also choose sides; Kerrow25 proposals only the rule.
struct TimeRuleProposal {
  TimeRule rule;
  std::optional<Side> proposerSide;  // the proposer wants to play this side
  std::optional<bool> keepSides;     // false: sides swap after every game
};

struct RequestArgs {
  int undoPlies = 0;  // 0: as many as give the requester the move again (1 or 2)
  TimeRuleProposal proposal;
};

// Why a request or answer was not taken (told to the one who made it).
enum class Refusal : std::uint8_t {
  None,
  Declined,       // the opponent said no
  Lapsed,         // a move was made before the answer
  NotYourTurn,
  NotAPlayer,
  NoGame,
  GameRunning,
  Busy,           // another request is pending
  LimitReached,   // the table's per-game count for this kind is used up
  NotSupported,   // the recipient's end cannot express the request
  NoOpponent,
  BadArgument,
  NothingPending, // an answer with no request to answer
  NotAllowed,     // phase or right does not allow it
};

// Claims a player makes from its own board's rules. The core knows no rules: a claim that
// costs the claimer is taken as said; one the two players both make is taken; any other one
// goes to the judge when one is installed.
enum class ClaimKind : std::uint8_t {
  Mated,            // the side to move has lost by the rules (mate, general captured)
  OwnTimeUp,        // the claimer's own time ran out on its board
  RepetitionDraw,
  MoveLimitDraw,    // detail 1: total plies, 2: plies without capture
  IllegalMove,      // the opponent's last move is illegal
  DataError,        // the claimer's board cannot go on
};
struct RuleClaim {
  ClaimKind kind = ClaimKind::Mated;
  int detail = 0;
  std::string text;  // DataError: the reason, as the client sent it
};

// A judge's warning about the mover's last move (Kerrow25 asks the mover to insist or take back).
enum class RuleWarning : std::uint8_t { PerpetualCheck = 1, PerpetualChase = 3, LeavesKingInCheck = 5, Illegal = 0 };

enum class ResultReason : std::uint8_t {
  Resignation,
  AgreedDraw,
  Time,
  Left,            // a player left or its connection died
  Mate,
  RepetitionDraw,
  MoveLimitDraw,
  RuleViolation,   // perpetual check or chase, insisted on after a warning
  IllegalMove,
  DataError,
  Dismissed,       // time-rule negotiation cancelled
  Referee,
};

struct GameResult {
  ResultReason reason = ResultReason::Resignation;
  Side winner = Side::None;  // None with a draw-type reason: draw; with Dismissed or DataError: no result
  Side bySide = Side::None;  // the side that resigned, left, ran out of time, claimed, ...
  bool IsDraw() const;
};

// Table phases.
enum class Phase : std::uint8_t { Waiting, Negotiating, Playing, RuleWarningPending };

// Per-table options an end or the runner chooses.
enum class Negotiation : std::uint8_t { None, ProposerOnly, ProposeAndAnswer };
struct TableOptions {
  TimeRule rule{1200000, 60000, 30000};
  Negotiation negotiation = Negotiation::None;  // a time-rule phase after the start (red proposes)
  bool autoStart = true;                         // start when both players are ready
  int drawLimit = 0;                             // requests per player and game; 0 no limit
  int undoLimit = 0;
  bool swapSidesEachGame = false;
  int negotiationRounds = 5;                     // refusals of the rules before the game is dismissed
};

std::string_view ToString(Side side);
std::string_view ToString(Role role);
std::string_view ToString(RequestKind kind);
std::string_view ToString(Refusal refusal);
std::string_view ToString(ClaimKind kind);
std::string_view ToString(ResultReason reason);
std::string ToString(const Move& move);  // "h2e2" style, as the master games write moves

}  // namespace table
