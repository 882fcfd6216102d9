// Fuzzes a loaded kv2 client (hosted on the skin copy, board scene and all) with sequences of
// game messages and frames. The input is a list of records, each starting with a kind byte:
//
//   0-13   a raw message of the sub-type kRaw[kind]: a length byte, then that many bytes
//   14     frames: the next byte % 4 + 1 ticks of the game timer
//   15     a move notice (309) from four bytes: from and to squares (taken within the board),
//          then the side byte (1 or 2)
//   16     a game start (305): first side and own side bytes, then 307
//   17     a time rule (307) from one byte of seconds
//   18     a game over (306) of type byte % 7
//   19     a take-back (314) keeping byte % 8 moves
//   20     room chat (a seat byte, a length byte, text) and the same text sent by the scene
//
// After every input the table must still agree with itself: the move list shows exactly the
// board's moves once no move animates, and every cell holds a valid piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/testing/client_session.h"
#include "kv2/client/testing/server_messages.h"
#include "platform/testing/message_box_script.h"

namespace {

using kv2::testing::ClientSession;

constexpr uint32_t kRaw[] = {210, 301, 302, 304, 305, 306, 307, 309, 311, 313, 314, 316, 318, 321};

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::vector<uint8_t> Bytes(size_t n) {
    n = std::min(n, size - at);
    std::vector<uint8_t> out(data + at, data + at + n);
    at += n;
    return out;
  }
};

std::vector<uint8_t> Payload(const CGameMsgBuffer& b) {
  return std::vector<uint8_t>(b.Data(), b.Data() + b.Size());
}

ClientSession& Session() {
  static ClientSession* session = [] {
    auto* s = new ClientSession();
    s->services.chair = 0;
    s->services.seats = {kv2::testing::RecordingGameServices::Seat(1000, "own"),
                         kv2::testing::RecordingGameServices::Seat(1001, "other")};
    if (!s->Start() || GetBoardScene() == nullptr) std::abort();
    // Moves commit on the next frame and results show at once: fewer frames per input.
    GetBoardScene()->m_Layout.Chess_Move_Time = 0;
    GetBoardScene()->m_Layout.Result_DisplayTime = 0.05f;
    s->Tick();
    return s;
  }();
  return *session;
}

void RuleClocks(float seconds, float (&clocks)[CLOCK_COUNT]) {
  for (float& c : clocks) c = seconds;
}

void Check(CBoardScene* scene) {
  if (scene == nullptr) std::abort();
  for (const auto& row : scene->m_Board.m_Cells) {
    for (const BoardCell& c : row) {
      if (!IsValidCell(c)) std::abort();
    }
  }
  if (scene->HasFlag(SCENE_MOVE_ANIMATING) || scene->m_HistoryList == nullptr) return;
  const auto& moves = scene->m_Board.GetGameState().moves;
  if (scene->m_HistoryList->GetNumItems() != static_cast<int>(moves.size())) std::abort();
  for (size_t i = 0; i < moves.size(); ++i) {
    const std::string row = FormatMoveText(moves[i].from, moves[i].to, static_cast<int>(i) + 1);
    if (row != scene->m_HistoryList->GetItemText(static_cast<int>(i))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::testing::MessageBoxScript* boxes = new platform::testing::MessageBoxScript();
  (void)boxes;  // every box (a dissolved table) gets its default answer at once
  ClientSession& s = Session();
  Reader in{data, size};
  while (in.More()) {
    const uint8_t kind = in.Byte() % 21;
    if (kind < 14) {
      const size_t length = in.Byte();
      s.QueueMessage(kRaw[kind], in.Bytes(length));
    } else if (kind == 14) {
      s.Tick(in.Byte() % 4 + 1);
    } else if (kind == 15) {
      MsgMoveNotify m;
      m.from = {static_cast<int8_t>(in.Byte() % 10), static_cast<int8_t>(in.Byte() % 9), 0, 0};
      m.to = {static_cast<int8_t>(in.Byte() % 10), static_cast<int8_t>(in.Byte() % 9), 0, 0};
      m.side = in.Byte() % 2 + 1;
      RuleClocks(300, m.clocks);
      CGameMsgBuffer b;
      s.QueueMessage(MSG_MOVE_NOTIFY, Payload(kv2::testing::WriteMsgMoveNotify(b, m)));
    } else if (kind == 16) {
      MsgGameStart m;
      m.firstSide = in.Byte() % 2 + 1;
      m.ownSide = in.Byte() % 3;
      m.gameTime = 600, m.stepTime = 60, m.limitTime = 30;
      CGameMsgBuffer b, rule;
      s.QueueMessage(MSG_GAME_START, Payload(kv2::testing::WriteMsgGameStart(b, m)));
      MsgTimeRule t;
      RuleClocks(600, t.clocks);
      s.QueueMessage(MSG_TIME_RULE, Payload(kv2::testing::WriteMsgTimeRule(rule, t)));
    } else if (kind == 17) {
      MsgTimeRule t;
      RuleClocks(in.Byte(), t.clocks);
      CGameMsgBuffer b;
      s.QueueMessage(MSG_TIME_RULE, Payload(kv2::testing::WriteMsgTimeRule(b, t)));
    } else if (kind == 18) {
      MsgGameOver m;
      m.resultType = in.Byte() % 7;
      CGameMsgBuffer b;
      s.QueueMessage(MSG_GAME_OVER, Payload(kv2::testing::WriteMsgGameOver(b, m)));
    } else if (kind == 19) {
      CGameMsgBuffer b;
      s.QueueMessage(MSG_UNDO, Payload(kv2::testing::WriteMsgCount(b, {in.Byte() % 8})));
    } else {
      const int seat = static_cast<int8_t>(in.Byte());
      const std::vector<uint8_t> bytes = in.Bytes(in.Byte());
      const std::string text(bytes.begin(), bytes.end());
      s.Logic()->OnRoomChat(seat, 7, "name", "", text.c_str());
      CClientLogic::SendChat(&text);
    }
  }
  // A move commits on the frame after it arrived; then the table must agree with itself.
  s.Tick(2);
  Check(GetBoardScene());
  s.services.calls.clear();
  s.services.log.clear();
  s.services.sentGameLogic.clear();
  s.services.sentChat.clear();
  return 0;
}
