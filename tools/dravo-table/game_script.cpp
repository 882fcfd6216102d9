/*
 * Turns games of a master-game file into scripts a run can play. Both loaders read the file anew
 * on each call and convert just the games they hand back. Failure is an empty optional, with the
 * reason in `error` when the caller passed one.
 */
#include "tools/dravo-table/game_script.h"

#include <cstdlib>

#include "testsupport/master_games.h"

namespace dravo_table {

std::string DefaultGamesFile() {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  // A variable that is set but empty counts as unset.
  return path && *path ? path : testsupport::MasterGamesPath();
}

namespace {

GameScript ScriptOf(const testsupport::MasterGame& g) {
  GameScript script;
  script.title = g.red + " - " + g.black + (g.event.empty() ? "" : ", " + g.event);
  for (size_t i = 0; i < g.moves.size(); ++i) {
    const testsupport::CoordMove& m = g.moves[i];
    script.moves.push_back({static_cast<uint8_t>(m.fromCol), static_cast<uint8_t>(m.fromRow),
                            static_cast<uint8_t>(m.toCol), static_cast<uint8_t>(m.toRow)});
    // Moves beyond the file's texts are spelled from the move itself, so `texts` and `moves` keep
    // the same length.
    script.texts.push_back(i < g.moveTexts.size() ? g.moveTexts[i] : table::ToString(script.moves.back()));
  }
  return script;
}

}  // namespace

std::optional<std::vector<GameScript>> LoadSoakGames(const std::string& path, int first, int count,
                                                      std::uint32_t seed, std::string* error) {
  const auto games = testsupport::LoadMasterGames(path, nullptr);
  if (!games || games->empty()) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::vector<GameScript> out;
  const size_t size = games->size();
  // The bound on k ends the search when too few games have moves, so fewer than `count` may come
  // back. As k may run past `size`, a small file repeats its games.
  for (size_t k = 0; out.size() < static_cast<size_t>(count) && k < size + static_cast<size_t>(count); ++k) {
    // With first 1 and seed 1 in a file of 100 games, k = 0 takes index 97 and k = 3 wraps round
    // to index 0.
    const size_t index = (static_cast<size_t>(first - 1) + k + 97u * seed) % size;
    if (!(*games)[index].moves.empty()) out.push_back(ScriptOf((*games)[index]));
  }
  return out;
}

std::optional<GameScript> LoadGame(const std::string& path, int number, std::string* error) {
  std::string why;
  const auto games = testsupport::LoadMasterGames(path, &why);
  if (!games) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  if (number < 1 || static_cast<size_t>(number) > games->size()) {
    if (error) *error = path + " has " + std::to_string(games->size()) + " games, not a game " + std::to_string(number);
    return std::nullopt;
  }
  const testsupport::MasterGame& g = (*games)[static_cast<size_t>(number - 1)];
  if (g.moves.empty()) {
    if (error) *error = "game " + std::to_string(number) + " of " + path + " has no moves" + (why.empty() ? "" : ": " + why);
    return std::nullopt;
  }
  return ScriptOf(g);
}

}  // namespace dravo_table
