/*
 * Writes the messages a server sends, field by field, into a buffer the caller supplies, so tests
 * can feed the client's own readers. The order of the writes is the wire format: a field moved
 * here has to move in the matching reader too. Each function returns the same buffer.
 */
#include "kv2/client/testing/server_messages.h"

namespace kv2::testing {
namespace {
// Taking the array by reference fixes its length, so an array of another size does not compile.
CGameMsgBuffer& WriteClocks(CGameMsgBuffer& buffer, const float (&clocks)[CLOCK_COUNT]) {
  for (float c : clocks) buffer.WriteFloat(c);
  return buffer;
}
}  // namespace

CGameMsgBuffer& WriteMsgGameState(CGameMsgBuffer& buffer, const MsgGameState& msg) {
  buffer.WriteInt32(msg.ownSide).WriteInt32(msg.state.firstSide);
  // The count goes before the moves because their number varies and the clocks follow directly
  // after them.
  buffer.WriteUInt32(static_cast<uint32_t>(msg.state.moves.size()));
  for (const MoveRecord& m : msg.state.moves) {
    buffer.WriteCell(m.from).WriteCell(m.to).WriteUInt32(m.elapsedSeconds);
  }
  return WriteClocks(buffer, msg.state.clocks);
}

CGameMsgBuffer& WriteMsgGameTypeNotice(CGameMsgBuffer& buffer, const MsgGameType& msg) {
  buffer.WriteInt32(msg.gameType);
  for (uint32_t r : msg.reserved) buffer.WriteUInt32(r);
  return buffer;
}

CGameMsgBuffer& WriteMsgGameStart(CGameMsgBuffer& buffer, const MsgGameStart& msg) {
  return buffer.WriteInt32(msg.firstSide)
      .WriteInt32(msg.ownSide)
      .WriteFloat(msg.gameTime)
      .WriteFloat(msg.stepTime)
      .WriteFloat(msg.limitTime)
      .WriteString(msg.text1)
      .WriteString(msg.text2)
      .WriteInt32(msg.value1)
      .WriteInt32(msg.value2);
}

CGameMsgBuffer& WriteMsgGameOver(CGameMsgBuffer& buffer, const MsgGameOver& msg) {
  // The unused fields are written too, since they hold the places between the values: red's value
  // is fourth and black's sixth.
  return buffer.WriteInt32(msg.resultType)
      .WriteInt32(msg.unused1)
      .WriteInt32(msg.unused2)
      .WriteInt32(msg.redValue)
      .WriteInt32(msg.unused3)
      .WriteInt32(msg.blackValue)
      .WriteInt32(msg.unused4);
}

CGameMsgBuffer& WriteMsgTimeRule(CGameMsgBuffer& buffer, const MsgTimeRule& msg) {
  return WriteClocks(buffer, msg.clocks);
}

CGameMsgBuffer& WriteMsgMoveNotify(CGameMsgBuffer& buffer, const MsgMoveNotify& msg) {
  // Side and the unused field sit between the cells and the clocks, so neither can be dropped
  // without shifting every clock.
  buffer.WriteCell(msg.from).WriteCell(msg.to).WriteInt32(msg.side).WriteInt32(msg.unused);
  return WriteClocks(buffer, msg.clocks);
}

CGameMsgBuffer& WriteMsgCount(CGameMsgBuffer& buffer, const MsgCount& msg) {
  return buffer.WriteInt32(msg.count);
}

CGameMsgBuffer& WriteMsgSystemText(CGameMsgBuffer& buffer, const MsgSystemText& msg) {
  return buffer.WriteInt32(msg.kind).WriteString(msg.text);
}

}  // namespace kv2::testing
