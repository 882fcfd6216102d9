// The game a run plays: the N-th game of a file in the form of the master-game collection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/table/core/vocabulary.h"

namespace dravo_table {

struct GameScript {
  std::string title;               // "Red - Black, Event"
  std::vector<table::Move> moves;
  std::vector<std::string> texts;  // "h2e2", as the file writes them
  table::Side SideToMoveAfter() const { return moves.size() % 2 == 0 ? table::Side::Red : table::Side::Black; }
};

// The default file: DRAVO_MASTER_GAMES, else the collection beside the repository.
std::string DefaultGamesFile();
// Game `number` (from 1) of `path`; nothing, with why, when the file or the game is missing.
std::optional<GameScript> LoadGame(const std::string& path, int number, std::string* error);
// `count` games of `path` for a soak, from game `first` on, spread over the file by `seed`
// (game k is number 1 + (first - 1 + k + 97 seed) mod the file's size); games without moves
// are passed over.
std::optional<std::vector<GameScript>> LoadSoakGames(const std::string& path, int first, int count,
                                                      std::uint32_t seed, std::string* error);

}  // namespace dravo_table
