// The two builds of this code base, dravo-hall and dravo-pellum, differ in a handful of
// points; each build picks one of the two tables below and every difference is read from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hallclient {

enum class Build { Hall, Pellum };
// How the game module tells the window: a send that waits for the window, or a post.
enum class NotifyKind { BlockingSend, Post };
// Where a protocol error is reported: the host's error value, or the engine's `VRet`.
enum class ErrorChannel { HostError, VRet };

// One server message the build knows: its sub id, name (as in error reports) and exact size.
struct ServerMessageInfo {
  uint8_t sub;
  const char* name;
  uint16_t size;
};

struct Flavour {
  Build build;
  std::string_view name;
  uint8_t redToMove;  // value of the side-to-move byte when red moves
  uint8_t mainType;   // main type of the game's messages
  NotifyKind notify;
  ErrorChannel errors;
  bool facingKeepsSide;       // a move that leaves the kings facing keeps the side to move
  bool refillStepOnMove;      // each move restarts the next mover's step time
  bool undoKeepsSideOnAsk;    // UndoMove honours its keepSide argument
  bool timeNegotiation;       // the time-rule messages and the read-seconds clock exist
  bool giveUpNeedsPlayer;     // a watcher's resignation is not sent
  bool captureNeedsOpponent;  // an opponent's move captures only an opposite-colour piece
  bool checkFromServer;       // check after an opponent's move comes from the server's flag
  bool beginNotifies;         // DRAVO_MSG_GAMEBEGIN notifies the window
  int agreeAnswer;            // the message box answer that agrees to a request
  std::span<const ServerMessageInfo> serverMessages;

  bool IsHall() const { return build == Build::Hall; }
  uint8_t BlackToMove() const { return static_cast<uint8_t>(1 - redToMove); }
  const ServerMessageInfo* FindServerMessage(uint8_t sub) const;
};

extern const Flavour kHallFlavour;
extern const Flavour kPellumFlavour;

// Both flavours, for tests and tools that cover either build.
const Flavour& FlavourOf(Build build);

}  // namespace hallclient
