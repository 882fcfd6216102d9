// The Tolvic host's wire to its game server: what the host sends up (its hello, the client's
// site commands and link frames as they were sent) and what the server sends down (who sits
// where and in which state, the table's notices, the game events and records the host hands
// to the client). One message a frame: a type byte, then its fields, little-endian; a text
// is a u16 length and its bytes (GBK). Both ends read with bounded readers: a frame of the
// wrong shape is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_records.h"

namespace tolvic::wire {

// Frames are small; a link frame is at most its 4096-byte buffer.
constexpr uint32_t kMaxFrame = 8192;
constexpr size_t kMaxName = 31;  // the client's name buffer holds 32 bytes with its terminator

enum class UpType : uint8_t { kHello = 1, kSiteCmd = 2, kLinkFrame = 3 };
enum class DownType : uint8_t {
  kWelcome = 1,
  kPlayer = 2,
  kPlayerLeft = 3,
  kReset = 4,
  kStarted = 5,
  kComeback = 6,
  kEvent = 7,
  kGameOver = 8,
  kStopped = 9,
};

// Where a host asks to sit.
enum class Wish : uint8_t { kAny = 0, kRed = 1, kBlack = 2, kWatch = 3 };

struct Hello {
  Wish wish = Wish::kAny;
  int32_t table = 1;
  int32_t userId = 0;
  bool referee = false;
  std::string name;
};

struct SiteCmdUp {
  int32_t command = 0;
  std::vector<uint8_t> data;
};

struct LinkFrameUp {
  uint8_t command = 0;
  std::vector<uint8_t> frame;  // the head word, then the scrambled payload
};

// The answer to a hello: 0 in, 1 the hello was unusable, 2 the seat is taken or the table
// unknown. `seat` is the own seat, or the seat a watcher views.
struct Welcome {
  uint8_t result = 0;
  uint8_t seat = 0;
  bool watching = false;
};

// A player on a seat and its state (3 seated, 4 ready, 5 playing, 6 disconnected).
struct PlayerNote {
  uint8_t seat = 0;
  uint8_t state = 3;
  int32_t face = -1;
  int32_t rights = 0;
  std::string name;
};

struct Down {
  DownType type = DownType::kReset;
  Welcome welcome;                // kWelcome
  PlayerNote player;              // kPlayer; kPlayerLeft uses player.seat
  int32_t event = 0;              // kEvent: the game event's type
  std::vector<uint8_t> payload;   // kEvent, kComeback, kGameOver: the bytes as the client takes them
};

std::vector<uint8_t> Write(const Hello& hello);
std::vector<uint8_t> Write(const SiteCmdUp& cmd);
std::vector<uint8_t> Write(const LinkFrameUp& frame);
std::vector<uint8_t> Write(const Down& down);

// The up messages a server reads: exactly one of them is filled.
struct Up {
  UpType type = UpType::kHello;
  Hello hello;
  SiteCmdUp site;
  LinkFrameUp link;
};

bool Read(const std::vector<uint8_t>& frame, Up& out, std::string* why = nullptr);
bool Read(const std::vector<uint8_t>& frame, Down& out, std::string* why = nullptr);

// Shorthands for the down messages.
Down WelcomeMessage(uint8_t result, uint8_t seat, bool watching);
Down PlayerMessage(const PlayerNote& player);
Down PlayerLeftMessage(uint8_t seat);
Down Notice(DownType type);  // kReset, kStarted, kStopped
Down EventMessage(int32_t type, std::vector<uint8_t> payload);
Down RecordMessage(DownType type, std::vector<uint8_t> bytes);  // kComeback, kGameOver

}  // namespace tolvic::wire
