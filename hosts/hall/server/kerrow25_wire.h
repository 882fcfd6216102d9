// The game messages of the Kerrow25 tables as the table server speaks them: what it writes for
// dravo-hall (main type 20) and dravo-pellum (main type 19), and reads of what their clients
// send. Every message is a 4-byte header (a little-endian uint16 whose low 15 bits are the
// whole size, a byte with the main type in bits 2-7, the sub id) and a packed little-endian
// payload. Written from the protocol, not from the clients' code: the server is a peer.
//
// Server to client (sizes hall | pellum):
//   1 GAMEBEGIN 25|17    hall: red seat, step, game, read, 0, 0; pellum: black seat, step, game, extra
//   2 USER_PLAYCHESS 18|9  0, from x, y, to x, y; hall: red used, black used (s), check flag
//   3 GAMEEND 14          notification parameter, end kind 0-3, two result values
//   5, 6, 7 seat swap asked, refused, agreed (header only)
//   8 Dravo_S_HQ 5 (check flag) | DRAVO_MSG_UNDO 4: an agreed undo, two half-moves back
//   9 GAMEINFO 39|33     a game under way (see GameInfo)
//  10 GAMEDATA 105       n <= 50 moves, each from-byte, to-byte (x low nibble, y high nibble)
//  64 S_SETTIME_RED 20, 65 C_SETTIME_BLACK 20: game, step, read, 0 (hall)
//  68 S_SETTIMEDISMISS 4, 69 S_GAMEBEGINREAL 21 (red seat, step, game, read, 0) (hall)
//  70 GAMEEND20 114 (hall): parameter, kind, 0, 0, the 100-byte score record
//  72 Dravo_S_LongTimeDoIt 8 (hall): warning kind
//  32-34, 48-50 the draw and undo exchanges (header only): request, refusal, agreement
// Client to server: 16 C_PLAYCHESS 8, 18 C_NOT_CHANGESEAT 4, 19 C_AGR_CHANGESEAT 4,
//   20 C_GIVEUP 4, 66 C_SETTIME 21 (game, step, read, 1, 0; all zero: cancel), 67
//   C_SETTIME_ANSWER 5 (1 agree), 71 C_LONGTIMEDOIT_ANSWER 9 (insist, kind), and 32-34, 48-50.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerrow25::server {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

enum class Build : uint8_t { Hall, Pellum };

constexpr size_t kMaxMessage = 0x7FFF;  // the 15-bit size word

namespace sub {
constexpr uint8_t GAMEBEGIN = 1, USER_PLAYCHESS = 2, GAMEEND = 3, USER_CHANGESEAT = 5, USER_NOT_CHANGESEAT = 6,
                  USER_AGR_CHANGESEAT = 7, UNDO = 8, GAMEINFO = 9, GAMEDATA = 10, S_SETTIME_RED = 64,
                  C_SETTIME_BLACK = 65, S_SETTIMEDISMISS = 68, S_GAMEBEGINREAL = 69, GAMEEND20 = 70,
                  LONGTIMEDOIT = 72;
constexpr uint8_t C_PLAYCHESS = 16, C_NOT_CHANGESEAT = 18, C_AGR_CHANGESEAT = 19, C_GIVEUP = 20, C_SETTIME = 66,
                  C_SETTIME_ANSWER = 67, C_LONGTIMEDOIT_ANSWER = 71;
constexpr uint8_t DRAW_REQUEST = 32, UNDO_REQUEST = 48;  // + 1 refuse, + 2 agree
}  // namespace sub

uint8_t MainType(Build build);  // 20 or 19

struct Square {
  uint8_t x = 0, y = 0;
};
struct WireMove {
  Square from, to;
};

// --- Server to client.
Bytes Empty(Build build, uint8_t subId);
Bytes GameBegin(Build build, uint8_t seat, uint32_t step, uint32_t game, uint32_t readOrExtra);
Bytes PlayChess(Build build, const WireMove& move, uint32_t redUsed, uint32_t blackUsed, bool check);
Bytes GameEnd(Build build, uint8_t param, uint8_t kind, uint32_t value1, uint32_t value2);
Bytes Undo(Build build, bool check);

struct GameInfo {
  uint8_t seat = 0;  // hall: the red seat; pellum: the black seat
  uint32_t step = 0, game = 0, read = 0;
  // hall
  uint32_t redUsed = 0, blackUsed = 0, spent = 0;
  uint8_t sideToMove = 0;  // 0 red, 1 black
  uint8_t negoState = 0;   // 0, 2 or 4
  // pellum: clock index 0 black, 1 red
  uint32_t stepLeft[2] = {}, gameLeft[2] = {};
};
Bytes EncodeGameInfo(Build build, const GameInfo& info);
// The moves in chunks of at most 50 per message.
std::vector<Bytes> GameData(Build build, std::span<const WireMove> moves);
Bytes SetTime(uint8_t subId, uint32_t game, uint32_t step, uint32_t read);  // hall 64, 65
Bytes GameBeginReal(uint8_t redSeat, uint32_t step, uint32_t game, uint32_t read);
struct ScoreRecord {
  uint32_t score[8] = {}, money[8] = {};
  uint8_t props[8] = {};
};
Bytes GameEnd20(uint8_t param, uint8_t kind, const ScoreRecord& record);
Bytes LongTimeDoIt(uint32_t kind);

// --- Client to server.
struct ClientMessage {
  uint8_t subId = 0;
  WireMove move;                        // C_PLAYCHESS
  uint32_t game = 0, step = 0, read = 0;  // C_SETTIME
  uint8_t flag = 0;                     // C_SETTIME's flag byte, C_SETTIME_ANSWER, insist
  uint32_t kind = 0;                    // C_LONGTIMEDOIT_ANSWER
  bool Cancels() const { return game == 0 && step == 0 && read == 0 && flag == 0; }
};
// True for a whole game message of `build` from a client (the header's size equal to the
// frame and to the sub id's size, squares on the board); false with the reason.
bool ReadClientMessage(Build build, ByteView frame, ClientMessage& out, std::string& why);

// The header's fields; false for fewer than 4 bytes.
struct Head {
  uint16_t size = 0;
  uint8_t mainType = 0;
  uint8_t subId = 0;
};
bool ReadHead(ByteView frame, Head& out);

}  // namespace kerrow25::server
