#include "tools/dravo-table/game_script.h"

#include <cstdlib>

#include "testsupport/master_games.h"

namespace dravo_table {

std::string DefaultGamesFile() {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  return path && *path ? path : testsupport::MasterGamesPath();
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
  GameScript script;
  script.title = g.red + " - " + g.black + (g.event.empty() ? "" : ", " + g.event);
  for (size_t i = 0; i < g.moves.size(); ++i) {
    const testsupport::CoordMove& m = g.moves[i];
    script.moves.push_back({static_cast<uint8_t>(m.fromCol), static_cast<uint8_t>(m.fromRow),
                            static_cast<uint8_t>(m.toCol), static_cast<uint8_t>(m.toRow)});
    script.texts.push_back(i < g.moveTexts.size() ? g.moveTexts[i] : table::ToString(script.moves.back()));
  }
  return script;
}

}  // namespace dravo_table
