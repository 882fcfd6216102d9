// What the core does not know and is handed from above: where a robot's moves come from, how
// a robot answers, and (optionally) a judge that knows the rules. tools/ injects the live
// legal-move source and the rules-backed judge; the core itself only keeps order.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "hosts/table/core/vocabulary.h"

namespace table {

// The moves of a game so far, as a hook sees them.
struct GameView {
  std::span<const PlayedMove> moves;
  Side toMove = Side::None;
};

class MoveSource {
 public:
  virtual ~MoveSource() = default;
  // The move `side` plays now; nothing when it has none (the robot then ends the game).
  virtual std::optional<Move> NextMove(const GameView& game, Side side) = 0;
};

// The moves of a known game, played in order: ply n takes the n-th move of the list, also
// after an undo.
class ScriptedMoveSource final : public MoveSource {
 public:
  explicit ScriptedMoveSource(std::vector<Move> moves) : m_Moves(std::move(moves)) {}
  std::optional<Move> NextMove(const GameView& game, Side side) override;
  std::size_t Size() const { return m_Moves.size(); }

 private:
  std::vector<Move> m_Moves;
};

// Seeded answers: agrees to a request of each kind with its chance in 1/1000, drawn from one
// seeded generator (raw draws, so every platform answers alike).
class AnswerPolicy {
 public:
  AnswerPolicy(std::uint32_t seed, int drawPerMille, int undoPerMille, int otherPerMille = 1000)
      : m_Rng(seed), m_Draw(drawPerMille), m_Undo(undoPerMille), m_Other(otherPerMille) {}
  static AnswerPolicy Always(bool agree) {
    const int p = agree ? 1000 : 0;
    return AnswerPolicy(1, p, p, p);
  }
  bool Agree(RequestKind kind);

 private:
  std::mt19937 m_Rng;
  int m_Draw, m_Undo, m_Other;
};

// A rules-backed opinion on moves and claims; every answer may be "unknown".
struct MoveJudgement {
  std::optional<bool> legal;
  std::optional<bool> givesCheck;
  std::optional<bool> captures;
  std::optional<RuleWarning> warning;  // the move breaks a repetition rule (warn the mover)
};

class GameJudge {
 public:
  virtual ~GameJudge() = default;
  // `move` by the side to move of `game`.
  virtual MoveJudgement JudgeMove(const GameView& game, const Move& move) = 0;
  // Whether the claim holds in `game`; nothing when the judge cannot tell.
  virtual std::optional<bool> JudgeClaim(const GameView& game, const RuleClaim& claim, Side by) = 0;
};

}  // namespace table
