/*
 * Turns scrambled link frames into checked commands. LinkFrameReader::Read has Descramble undo the
 * key stream, compares the frame's head word with the last key of the frame before, and lets
 * ReadLinkCommand check the payload. Each step writes its result only on success; on failure it
 * returns false and puts the reason in `why` if the caller gave one.
 */
#include "hosts/tolvic/wire/link_frames.h"

#include "hosts/tolvic/library/link_key.h"
#include "hosts/tolvic/seam/game_ids.h"

namespace tolvic::wire {
namespace {

bool Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

bool OnTheBoard(const RemoteMove& m) {
  return m.fromFile <= 8 && m.toFile <= 8 && m.fromRank <= 9 && m.toRank <= 9;
}

}  // namespace

uint16_t LinkKeyAfter(uint16_t word) {
  const LinkKey key = GetLinkKey();
  // The next key is the upper half of the 32-bit result: 0x12345678 would give 0x1234.
  return static_cast<uint16_t>((static_cast<uint32_t>(word) * key.multiplier + key.addend) >> 16);
}

bool Descramble(int command, Bytes frame, LinkFrame& out, std::string* why) {
  // Two bytes are enough: a frame with no payload is valid, and its last key is then its head
  // word.
  if (frame.size() < 2) return Refuse(why, "frame shorter than its head word");
  LinkFrame read;
  read.command = command;
  read.head = ReadU16(frame, 0);
  read.payload.assign(frame.begin() + 2, frame.end());
  uint16_t key = read.head;
  // Each key covers two bytes, low byte first. An odd last byte uses only the low half of its key,
  // so 5 bytes take three keys.
  for (size_t i = 0; i < read.payload.size(); i += 2) {
    key = LinkKeyAfter(key);
    read.payload[i] ^= static_cast<uint8_t>(key);
    if (i + 1 < read.payload.size()) read.payload[i + 1] ^= static_cast<uint8_t>(key >> 8);
  }
  read.lastKey = key;
  out = std::move(read);
  return true;
}

bool ReadLinkCommand(const LinkFrame& frame, LinkCommand& out, std::string* why) {
  const std::vector<uint8_t>& p = frame.payload;
  LinkCommand command;
  switch (frame.command) {
    case kLinkReady:
      if (!p.empty()) return Refuse(why, "ready with a payload");
      command.kind = LinkCommand::kReady;
      break;
    case kLinkMove:
      if (p.size() == 1 && (p[0] == kLinkKingLost || p[0] == kLinkDataError)) {
        command.kind = p[0] == kLinkKingLost ? LinkCommand::kKingLost : LinkCommand::kDataError;
        break;
      }
      // Ten bytes: the report code at 0, the move at 1 to 5 and the elapsed time at 6 to 9.
      if (p.size() != 10 || p[0] != kLinkMoveReport) return Refuse(why, "not a move report");
      command.kind = LinkCommand::kMoveReport;
      ReadRemoteMove(Bytes(p.data() + 1, 5), command.move);
      if (command.move.seat > 1 || !OnTheBoard(command.move)) {
        return Refuse(why, "move report off the board or of no seat");
      }
      command.elapsedMs = ReadU32(p, 6);
      break;
    case kLinkErrorText:
      // The one zero allowed is the last byte; a lone zero is an empty text.
      if (p.empty() || p.back() != 0) return Refuse(why, "error text without its terminator");
      command.kind = LinkCommand::kErrorText;
      command.text.assign(p.begin(), p.end() - 1);
      if (command.text.find('\0') != std::string::npos) return Refuse(why, "error text cut short");
      break;
    default:
      return Refuse(why, "no link command " + std::to_string(frame.command));
  }
  out = std::move(command);
  return true;
}

bool LinkFrameReader::Read(int command, Bytes frame, LinkCommand& out, std::string* why) {
  LinkFrame read;
  if (!Descramble(command, frame, read, why)) return false;
  // With no word held yet, any head is accepted. A refused frame leaves m_Word unchanged, so the
  // next one is checked against the same word.
  if (m_Word && read.head != *m_Word) return Refuse(why, "frame out of the link's chain");
  // The chain moves on with every well-formed frame, understood or not.
  m_Word = read.lastKey;
  return ReadLinkCommand(read, out, why);
}

}  // namespace tolvic::wire
