// The state of one table as the core keeps it; ends and tests may read it through
// TableCore::FindTable, only the core changes it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "hosts/table/core/game_clock.h"
#include "hosts/table/core/participant.h"
#include "hosts/table/core/vocabulary.h"

namespace table {

struct PendingRequest {
  RequestKind kind = RequestKind::Draw;
  ParticipantId from = kNoParticipant, to = kNoParticipant;
  RequestArgs args;
};

struct GameState {
  int number = 0;
  ParticipantId red = kNoParticipant, black = kNoParticipant;
  Phase phase = Phase::Waiting;
  TimeRule rule;  // of this game (a negotiation may change it)
  std::vector<PlayedMove> moves;
  GameClock clock;
  std::array<std::array<int, 4>, 3> requestsMade{};  // [side][kind]
  std::array<int, 6> claimedBy{};                    // [claim kind]: bit per side, since the last move
  int negotiationRounds = 0;
  std::optional<RuleWarning> warning;
  Side ToMove() const { return clock.ToMove(); }
  ParticipantId PlayerOf(Side side) const { return side == Side::Red ? red : side == Side::Black ? black : kNoParticipant; }
};

struct TableState {
  TableId id = 0;
  TableOptions options;
  ParticipantId red = kNoParticipant, black = kNoParticipant;
  bool redReady = false, blackReady = false;
  std::vector<ParticipantId> watchers;
  std::optional<GameState> game;  // while a game runs
  std::optional<PendingRequest> request;
  std::optional<GameResult> lastResult;
  int gamesStarted = 0;

  ParticipantId SeatOf(Side side) const { return side == Side::Red ? red : side == Side::Black ? black : kNoParticipant; }
  bool Running() const { return game.has_value(); }
};

}  // namespace table
