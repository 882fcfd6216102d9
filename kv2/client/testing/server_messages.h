// Writers of the messages the game server sends to the kv2 client, for tests, fuzz seeds and
// scripted servers. They write exactly the layout the client's readers expect.
#pragma once

#include "kv2/client/game_messages.h"

namespace kv2::testing {

CGameMsgBuffer& WriteMsgGameState(CGameMsgBuffer& buffer, const MsgGameState& msg);      // 210
CGameMsgBuffer& WriteMsgGameTypeNotice(CGameMsgBuffer& buffer, const MsgGameType& msg);  // 304
CGameMsgBuffer& WriteMsgGameStart(CGameMsgBuffer& buffer, const MsgGameStart& msg);      // 305
CGameMsgBuffer& WriteMsgGameOver(CGameMsgBuffer& buffer, const MsgGameOver& msg);        // 306
CGameMsgBuffer& WriteMsgTimeRule(CGameMsgBuffer& buffer, const MsgTimeRule& msg);        // 307
CGameMsgBuffer& WriteMsgMoveNotify(CGameMsgBuffer& buffer, const MsgMoveNotify& msg);    // 309
CGameMsgBuffer& WriteMsgCount(CGameMsgBuffer& buffer, const MsgCount& msg);  // 311, 314, 316
CGameMsgBuffer& WriteMsgSystemText(CGameMsgBuffer& buffer, const MsgSystemText& msg);  // 321

}  // namespace kv2::testing
