/*
 * Reads game blocks line by line into a list. An Event tag opens a new game, and the tags and move
 * tokens after it fill that game; text before the first Event tag is dropped. The path loader only
 * opens the file and hands the stream to the reader, which keeps its parse state in locals.
 */
#include "testsupport/master_games.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string MasterGamesPath() {
  // A variable set to an empty string counts as unset.
  if (const char* path = std::getenv("DRAVO_MASTER_GAMES"); path && *path) return path;
  return DRAVO_MASTER_GAMES;
}

namespace {
std::string TagValue(const std::string& line) {
  auto a = line.find('"');
  auto b = line.rfind('"');
  // A single quote mark makes a and b equal, which gives an empty value.
  return (a != std::string::npos && b > a) ? line.substr(a + 1, b - a - 1) : std::string();
}
}  // namespace

std::optional<std::vector<MasterGame>> LoadMasterGames(const std::string& path,
                                                       std::string* error) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return ReadMasterGames(in, error);
}

std::vector<MasterGame> ReadMasterGames(std::istream& in, std::string* error) {
  std::vector<MasterGame> games;
  std::string line;
  MasterGame* current = nullptr;
  bool ended = false;  // a bad token ended the current game's moves
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      if (line.rfind("[Event ", 0) == 0) {
        games.emplace_back();
        // Growing the vector may move the games, so the pointer is taken again after every
        // emplace_back.
        current = &games.back();
        ended = false;
        current->event = TagValue(line);
      } else if (current && line.rfind("[Red ", 0) == 0) {
        current->red = TagValue(line);
      } else if (current && line.rfind("[Black ", 0) == 0) {
        current->black = TagValue(line);
      }
      continue;
    }
    if (!current || ended) continue;
    std::istringstream tokens(line);
    std::string tok;
    while (tokens >> tok) {
      // Only a separate "12." is skipped; "1.h2e2" goes to the parser and is refused.
      if (std::isdigit(static_cast<unsigned char>(tok[0])) && tok.back() == '.') continue;
      if (tok == "1-0" || tok == "0-1" || tok == "1/2-1/2" || tok == "*") continue;
      auto move = ParseCoordMove(tok);
      if (!move) {
        // A later bad game overwrites this text.
        if (error) *error = "bad move token '" + tok + "' in " + current->event;
        ended = true;
        break;
      }
      current->moveTexts.push_back(tok);
      current->moves.push_back(*move);
    }
  }
  return games;
}

}  // namespace testsupport
