// The game messages carried in hall packet 306, as the server writes and reads them. A message
// is a 32-bit sub-type (in the 306 header) and a payload: integers 32-bit big-endian; a board
// cell four bytes {row 0-9, column 0-8, side 0/1 red/2 black, piece type 0-7}; clock values
// 32-bit IEEE floats in little-endian byte order, nine of them always in the order game time,
// step time, limit time, each as (rule, red, black); a string a big-endian uint32 length and
// its bytes (always written; the client takes lengths below 4096).
//
// Encode answers the payload; Decode answers false (record unchanged) when the payload is
// shorter than the message's fields or longer than 30720 bytes. Bytes after the fields are
// ignored.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerrowv2::server::game {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

enum : uint32_t {
  // Server to client.
  kGameState = 210,
  kGameReady = 301,
  kAskGameType = 302,
  kGameTypeNotice = 304,
  kGameStart = 305,
  kGameOver = 306,
  kTimeRule = 307,
  kMoveNotify = 309,
  kRepentAsk = 311,
  kRepentRefused = 313,
  kUndo = 314,
  kDrawAsk = 316,
  kDrawRefused = 318,
  kSystemText = 321,
  // Client to server.
  kSetGameType = 303,
  kMove = 308,
  kRepentRequest = 310,
  kRepentAnswer = 312,
  kDrawRequest = 315,
  kDrawAnswer = 317,
  kResign = 319,
  kResultReached = 320,
};

constexpr int32_t kGameTypeNormal = 257;
constexpr int32_t kGameTypeQuick = 258;
// Result types of kGameOver.
enum : int32_t {
  kResultRedWins = 1,
  kResultBlackWins = 2,
  kResultDraw = 3,
  kResultDissolved = 4,
  kResultOpponentLeft = 5,
};

struct Cell {
  uint8_t row = 0, column = 0, side = 0, type = 0;
  bool operator==(const Cell&) const = default;
};
using Clocks = std::array<float, 9>;

struct GameStateMove {
  Cell from, to;
  uint32_t seconds = 0;
};
struct GameState {  // 210
  int32_t ownSide = 0, firstSide = 0;
  std::vector<GameStateMove> moves;
  Clocks clocks{};
};
struct GameType {  // 304 (notice) and 303 (the client's choice): the type and three values
  int32_t gameType = kGameTypeNormal;
  uint32_t values[3] = {0, 0, 0};
};
struct GameStart {  // 305
  int32_t firstSide = 1, ownSide = 1;
  float gameTime = 0, stepTime = 0, limitTime = 0;
  std::string text1, text2;
  int32_t value1 = 0, value2 = 0;
};
struct GameOver {  // 306
  int32_t result = 0;
  int32_t values[6] = {0, 0, 0, 0, 0, 0};  // red's value is values[2], black's values[4]
};
struct MoveNotify {  // 309
  Cell from, to;
  int32_t side = 0;
  int32_t unused = 0;
  Clocks clocks{};
};
struct Count {  // 311, 314, 316
  int32_t value = 0;
};
struct SystemText {  // 321
  int32_t kind = 0;
  std::string text;
};
struct Move {  // 308
  Cell from, to;
};
struct Answer {  // 312 (agree byte, then an int32) and 317 (agree byte alone)
  bool agree = false;
  int32_t value = 0;
};

Bytes Encode(const GameState& m);
Bytes Encode(const GameType& m);
Bytes Encode(const GameStart& m);
Bytes Encode(const GameOver& m);
Bytes Encode(const MoveNotify& m);
Bytes Encode(const Count& m);
Bytes Encode(const SystemText& m);
Bytes EncodeTimeRule(const Clocks& clocks);  // 307
Bytes Encode(const Move& m);
Bytes EncodeRepentAnswer(const Answer& m);  // 312
Bytes EncodeDrawAnswer(const Answer& m);    // 317

bool Decode(ByteView payload, GameState& m);
bool Decode(ByteView payload, GameType& m);
bool Decode(ByteView payload, GameStart& m);
bool Decode(ByteView payload, GameOver& m);
bool Decode(ByteView payload, MoveNotify& m);
bool Decode(ByteView payload, Count& m);
bool Decode(ByteView payload, SystemText& m);
bool DecodeTimeRule(ByteView payload, Clocks& clocks);
bool Decode(ByteView payload, Move& m);
bool DecodeRepentAnswer(ByteView payload, Answer& m);
bool DecodeDrawAnswer(ByteView payload, Answer& m);

}  // namespace kerrowv2::server::game
