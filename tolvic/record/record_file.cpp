/*
 * Turns a game's history into record bytes and back, and builds the file name, folder and list
 * text that go with it. Decoding plays each move on a scratch board from StartPosition, so a move
 * is judged against the squares its predecessors left. ReplayRecord runs the moves again without
 * checks, so it relies on squares that DecodeRecord has already accepted or that a board produced.
 */
#include "tolvic/record/record_file.h"

#include <cstdio>
#include <cstring>

#include "platform/files/file_api.h"
#include "tolvic/board/board_core.h"

namespace tolvic {

namespace {

constexpr size_t kNameLimit = 200;

// A number in a refusal's reason (std::to_string would add libstdc++ symbols that a plug-in
// cannot keep hidden).
std::string Number(size_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "%zu", n);
  return text;
}

bool IsLead(uint8_t c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrail(uint8_t c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The side is set before Reset, which lays the pieces out for it. DecodeRecord and ReplayRecord
// both start here, so their squares agree.
BoardSquares StartPosition(int ownSide) {
  CBoardCore board;
  board.m_OwnSide = ownSide;
  board.Reset();
  return board.m_Board;
}

}  // namespace

std::vector<uint8_t> EncodeRecord(int ownSide, const std::vector<HistoryMove>& history,
                                  size_t* dropped) {
  const size_t kept = history.size() < kRecordMaxMoves ? history.size() : kRecordMaxMoves;
  if (dropped) *dropped = history.size() - kept;
  std::vector<uint8_t> bytes(1 + 7 * kept);
  bytes[0] = static_cast<uint8_t>(ownSide);
  // Copies the moves as raw memory, which works only while HistoryMove is exactly 7 bytes with no
  // padding. An empty history may have a null data pointer, so it is skipped.
  if (kept > 0) std::memcpy(bytes.data() + 1, history.data(), 7 * kept);
  return bytes;
}

RecordRead DecodeRecord(std::span<const uint8_t> bytes, RecordGame& out, std::string* why) {
  auto refuse = [why](std::string text) {
    if (why) *why = std::move(text);
    return RecordRead::kRefused;
  };
  if (bytes.size() % 7 != 1) {
    if (why) *why = "a record is 1 byte and 7 a move";
    return RecordRead::kIgnored;
  }
  const size_t count = bytes.size() / 7;
  if (count > kRecordMaxMoves) return refuse("more than 499 moves");
  if (bytes[0] > 1) return refuse("byte 0 is " + Number(bytes[0]) + ", not a side");
  // Filled locally and moved to `out` only at the end, so a refusal at any move leaves the
  // caller's game untouched.
  RecordGame game;
  game.ownSide = bytes[0];
  BoardSquares board = StartPosition(game.ownSide);
  for (size_t k = 0; k < count; ++k) {
    HistoryMove m;
    std::memcpy(&m, bytes.data() + 1 + 7 * k, 7);
    const std::string at = "move " + Number(k + 1) + ": ";
    if (!OnBoard(m.fromFile, m.fromRank) || !OnBoard(m.toFile, m.toRank))
      return refuse(at + "a square off the board");
    if (SameSquare(m.fromFile, m.fromRank, m.toFile, m.toRank)) return refuse(at + "no move");
    uint8_t& from = board[SquareIndex(m.fromFile, m.fromRank)];
    uint8_t& to = board[SquareIndex(m.toFile, m.toRank)];
    // Both tests are needed: a piece byte of kEmpty would match an empty source, and IsPiece turns
    // that away.
    if (!IsPiece(m.piece) || m.piece != from) return refuse(at + "not the piece on its square");
    if (m.captured != to) return refuse(at + "not what stood on the target");
    if (IsPiece(to) && ColourOf(to) == ColourOf(m.piece)) return refuse(at + "takes its own side");
    if (m.check > 1) return refuse(at + "a check flag of " + Number(m.check));
    to = from;
    from = kEmpty;
    game.moves.push_back(m);
  }
  out = std::move(game);
  return RecordRead::kRead;
}

BoardSquares ReplayRecord(const RecordGame& game) {
  BoardSquares board = StartPosition(game.ownSide);
  for (const HistoryMove& m : game.moves) {
    board[SquareIndex(m.toFile, m.toRank)] = board[SquareIndex(m.fromFile, m.fromRank)];
    board[SquareIndex(m.fromFile, m.fromRank)] = kEmpty;
  }
  return board;
}

std::string RecordFileName(const std::string& name) {
  if (name.empty()) return "new";
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<uint8_t>(name[i]);
    size_t width = 1;
    std::string piece;
    // Pairs are taken before forbidden characters are looked for, since a trail byte may equal a
    // backslash or a bar.
    if (IsLead(c) && i + 1 < name.size() && IsTrail(static_cast<uint8_t>(name[i + 1]))) {
      width = 2;
      piece = name.substr(i, 2);
    } else if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", static_cast<char>(c)) ||
               c >= 0x80) {
      piece = "_";  // also half a character
    } else {
      piece = name.substr(i, 1);
    }
    // Stops before a character that does not fit whole: after 199 bytes a double-byte one would
    // make 201.
    if (out.size() + piece.size() > kNameLimit) break;
    out += piece;
    i += width;
  }
  return out;
}

std::string RecordReaderFolder() {
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A return of MAX_PATH means the path was cut; it then counts as empty and the result is a lone
  // backslash.
  std::string folder(path, n < MAX_PATH ? n : 0);
  if (folder.size() >= 4) folder.resize(folder.size() - 4);
  return folder + "\\";
}

std::string ExportLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tolvic
