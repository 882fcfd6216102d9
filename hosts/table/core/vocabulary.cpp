/*
 * Converts between sides and roles, turns moves around, and gives the vocabulary's values their
 * printed words. The functions keep no state and depend on their arguments alone. Values outside
 * an enum or off the board still get a placeholder text, so a log or test line can be built from
 * any input.
 */
#include "hosts/table/core/vocabulary.h"

namespace table {

Side Opponent(Side side) {
  return side == Side::Red ? Side::Black : side == Side::Black ? Side::Red : Side::None;
}

Side SideOf(Role role) {
  return role == Role::Red ? Side::Red : role == Role::Black ? Side::Black : Side::None;
}

Role RoleOf(Side side) {
  return side == Side::Red ? Role::Red : side == Side::Black ? Role::Black : Role::None;
}

// Turns the board by 180 degrees: h2e2, columns 7 to 4 on row 7, becomes columns 1 to 4 on row 2,
// which is b7e7. Applying it twice gives the first move back, and an off-board coordinate wraps to
// one that is still off the board.
Move Mirrored(const Move& m) {
  return Move{static_cast<std::uint8_t>(8 - m.fromCol), static_cast<std::uint8_t>(9 - m.fromRow),
              static_cast<std::uint8_t>(8 - m.toCol), static_cast<std::uint8_t>(9 - m.toRow)};
}

// Works by exclusion: a winnerless result counts as a draw unless its reason is listed here, so a
// new reason without a winner has to be added.
bool GameResult::IsDraw() const {
  return winner == Side::None && reason != ResultReason::Dismissed && reason != ResultReason::DataError;
}

std::string_view ToString(Side side) {
  switch (side) {
    case Side::Red: return "red";
    case Side::Black: return "black";
    default: return "none";
  }
}

std::string_view ToString(Role role) {
  switch (role) {
    case Role::Red: return "red";
    case Role::Black: return "black";
    case Role::Watcher: return "watcher";
    default: return "none";
  }
}

std::string_view ToString(RequestKind kind) {
  switch (kind) {
    case RequestKind::Draw: return "draw";
    case RequestKind::Undo: return "undo";
    case RequestKind::SeatChange: return "seat change";
    case RequestKind::TimeRule: return "time rule";
  }
  return "?";
}

std::string_view ToString(Refusal refusal) {
  // Indexed by the enum's value, so the order must match Refusal exactly; a value inserted there
  // shifts the later names unless its word is inserted here too.
  static constexpr std::string_view names[] = {
      "none",         "declined",      "lapsed",      "not your turn", "not a player",
      "no game",      "game running",  "busy",        "limit reached", "not supported",
      "no opponent",  "bad argument",  "nothing pending", "not allowed"};
  const auto i = static_cast<std::size_t>(refusal);
  return i < std::size(names) ? names[i] : "?";
}

std::string_view ToString(ClaimKind kind) {
  static constexpr std::string_view names[] = {"mated", "own time up", "repetition draw",
                                               "move-limit draw", "illegal move", "data error"};
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(names) ? names[i] : "?";
}

std::string_view ToString(ResultReason reason) {
  static constexpr std::string_view names[] = {
      "resignation", "agreed draw", "time",           "left",         "mate",      "repetition draw",
      "move-limit draw", "rule violation", "illegal move", "data error", "dismissed", "referee"};
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(names) ? names[i] : "?";
}

std::string ToString(const Move& m) {
  if (!m.OnBoard()) return "??";
  std::string s(4, ' ');
  s[0] = static_cast<char>('a' + m.fromCol);
  // Rows count down from black's back rank while written ranks count up from red's, so row 7 is
  // written '2'.
  s[1] = static_cast<char>('0' + (9 - m.fromRow));
  s[2] = static_cast<char>('a' + m.toCol);
  s[3] = static_cast<char>('0' + (9 - m.toRow));
  return s;
}

}  // namespace table
