// Fuzzes the kv2 game-message readers. The first byte picks the message, the rest is its
// payload. What a reader accepts is then used the way the client uses it (board squares,
// sides, clocks, move texts), so a value let through out of range shows up as a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "kv2/client/board_model.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/move_notation.h"

namespace {

volatile int g_Sink;

void UseClocks(const float (&clocks)[CLOCK_COUNT]) {
  for (float c : clocks) g_Sink = static_cast<int>(c);  // whole seconds, as the clock shows
}

template <typename Msg>
bool Decode(const uint8_t* data, int size, bool (*reader)(CGameMsgBuffer&, Msg&), Msg& out) {
  try {
    out = ExtractGameMessage<Msg>(data, size, reader);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

void Run(uint8_t kind, const uint8_t* data, int size) {
  switch (kind % 9) {
    case 0: {
      MsgGameState m;
      if (!Decode(data, size, &ReadMsgGameState, m)) return;
      for (const MoveRecord& r : m.state.moves)
        g_Sink = static_cast<int>(FormatMoveText(r.from, r.to, 1).size());
      CBoardModel model;
      model.LoadGameState(m.state);
      model.UpdateClock();
      UseClocks(model.GetGameState().clocks);
      g_Sink = static_cast<int>(GetSideName(m.ownSide).size());
      break;
    }
    case 1: {
      MsgGameType m;
      Decode(data, size, &ReadMsgGameType, m);
      break;
    }
    case 2: {
      MsgGameStart m;
      if (!Decode(data, size, &ReadMsgGameStart, m)) return;
      CBoardModel model;
      model.NewGame(m.firstSide, m.gameTime, m.stepTime, m.limitTime);
      model.UpdateClock();
      g_Sink = static_cast<int>(model.GetRemainTime());
      break;
    }
    case 3: {
      MsgGameOver m;
      if (Decode(data, size, &ReadMsgGameOver, m))
        g_Sink = static_cast<int>(GetResultText(m.resultType).size());
      break;
    }
    case 4: {
      MsgTimeRule m;
      if (!Decode(data, size, &ReadMsgTimeRule, m)) return;
      CBoardModel model;
      model.NewGame(SIDE_RED, 600, 60, 30);
      model.SetTimeRule(m.clocks, m.clocks + 3, m.clocks + 6);
      model.UpdateClock();
      UseClocks(model.GetGameState().clocks);
      break;
    }
    case 5: {
      MsgMoveNotify m;
      if (!Decode(data, size, &ReadMsgMoveNotify, m)) return;
      CBoardModel model;
      model.NewGame(m.side, 600, 60, 30);
      // The scene looks up its own cells at the message's squares.
      const BoardCell& from = model.Cell(m.from.row, m.from.column);
      const BoardCell& to = model.Cell(m.to.row, m.to.column);
      g_Sink = static_cast<int>(FormatMoveText(from, to, 3).size());
      model.MakeMove(from.row, from.column, to.row, to.column);
      UseClocks(m.clocks);
      break;
    }
    case 6: {
      MsgCount m;
      Decode(data, size, &ReadMsgCount, m);
      break;
    }
    case 7: {
      MsgSystemText m;
      if (Decode(data, size, &ReadMsgSystemText, m)) g_Sink = static_cast<int>(m.text.size());
      break;
    }
    default: {
      // The buffer's own operations in the order the bytes say.
      CGameMsgBuffer b;
      LoadPayload(b, data, size);
      for (int i = 0; i < size && i < 64; ++i) {
        std::string s;
        uint32_t u;
        float f;
        BoardCell c;
        switch (data[i] % 4) {
          case 0:
            b.ReadString(s);
            break;
          case 1:
            b.ReadUInt32(u);
            break;
          case 2:
            b.ReadFloat(f);
            break;
          default:
            b.ReadCell(c);
            break;
        }
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 40000) return 0;
  Run(data[0], data + 1, static_cast<int>(size - 1));
  return 0;
}
