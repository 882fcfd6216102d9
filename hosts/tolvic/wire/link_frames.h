// The server's side of the link channel: a frame is descrambled with the keystream its head
// word starts (the key from library/link_key.h), then read as one of the client's link
// commands. Frames are outside bytes: anything that is not a known command of its exact
// shape is refused with a reason, never guessed at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_records.h"

namespace tolvic::wire {

struct LinkFrame {
  int command = 0;
  uint16_t head = 0;     // the scramble word before the frame
  uint16_t lastKey = 0;  // the last key used; the head when the payload is empty
  std::vector<uint8_t> payload;
};

// The keystream word after `word`.
uint16_t LinkKeyAfter(uint16_t word);
// False for a frame shorter than its head word.
bool Descramble(int command, Bytes frame, LinkFrame& out, std::string* why = nullptr);

struct LinkCommand {
  enum Kind { kReady, kMoveReport, kKingLost, kDataError, kErrorText };
  Kind kind = kReady;
  RemoteMove move{};       // kMoveReport: byte 1 (the mover's seat) and the coordinates
  uint32_t elapsedMs = 0;  // kMoveReport: what the client says it used (not to be trusted)
  std::string text;        // kErrorText, without its terminator
};

// Command 11 with no payload; 18 with {1, seat, four coordinates on the board, u32 ms} or
// {4} or {10}; 26 with a text and its terminator.
bool ReadLinkCommand(const LinkFrame& frame, LinkCommand& out, std::string* why = nullptr);

// Follows one link: each frame's head must be the last key of the frame before it (the
// first frame's head is the start word, when known).
class LinkFrameReader {
 public:
  explicit LinkFrameReader(std::optional<uint16_t> startWord = std::nullopt) : m_Word(startWord) {}
  bool Read(int command, Bytes frame, LinkCommand& out, std::string* why = nullptr);
  std::optional<uint16_t> Word() const { return m_Word; }

 private:
  std::optional<uint16_t> m_Word;
};

}  // namespace tolvic::wire
