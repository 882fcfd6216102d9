// A table whose server is the scripted kv2 server: the client hosted on a private skin copy,
// two named players in the seats, the client's own move, result and chat callbacks, and the
// server's messages queued behind the game timer. Helpers send raw messages, count the
// client's refusals and take a snapshot of what the table shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kv2/client/board_table_fixture.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/record_viewer.h"
#include "kv2/client/testing/scripted_server.h"
#include "kv2/client/testing/server_messages.h"
#include "platform/text/gbk.h"

namespace kv2::testing {

class GameFlowTest : public BoardTableTest {
 protected:
  static constexpr int kOwnId = 1000;
  static constexpr int kOpponentId = 1001;

  // The own player sits on chair 0 for red and 1 for black; a watcher sits on neither.
  void StartFlow(int ownSide = SIDE_RED, bool view3D = false, bool watcher = false) {
    CClientLogic::ResetSendTimes();
    ResetViewHistoryDebounce();
    RecordingGameServices& s = session.services;
    s.watcher = watcher;
    s.chair = ownSide == SIDE_BLACK ? 1 : 0;
    s.userId = kOwnId;
    SeatUserInfo own = RecordingGameServices::Seat(kOwnId, "alice", 1500, 3);
    SeatUserInfo other = RecordingGameServices::Seat(kOpponentId, "bob", 900, 7);
    std::memcpy(own.scoreTitle, "grade9", 7);
    std::memcpy(other.scoreTitle, "grade1", 7);
    own.maleVoice = 1;
    if (watcher) own.userId = 2000, other.userId = 2001;
    s.seats = s.chair == 0 ? std::vector<SeatUserInfo>{own, other}
                           : std::vector<SeatUserInfo>{other, own};
    StartTable(view3D);
    if (HasFatalFailure()) return;
    // The driver took the move callback; the client's own goes back.
    scene->m_SendMove = &CClientLogic::SendMove;
    session.Logic()->RefreshSeats();
    server = std::make_unique<ScriptedKv2Server>(s, ownSide);
  }

  // The server's 305 and 307, taken on the next tick.
  void StartServerGame() {
    server->StartGame();
    session.Tick();
  }

  void Queue(uint32_t subType, const CGameMsgBuffer& buffer) {
    session.QueueMessage(subType, std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Size()));
  }
  void Queue(uint32_t subType, std::vector<uint8_t> payload = {}) {
    session.QueueMessage(subType, std::move(payload));
  }

  // The client's log lines of refused messages.
  int Refusals() const {
    const std::string mark = platform::text::Utf8ToGbk("网络命令");
    int n = 0;
    for (const auto& line : session.services.log)
      if (line.level == 2 && line.text.find(mark) != std::string::npos) ++n;
    return n;
  }

  // Messages of one sub-type the client sent.
  size_t Sent(uint32_t subType) const {
    size_t n = 0;
    for (const auto& m : session.services.sentGameLogic) n += m.subType == subType ? 1 : 0;
    return n;
  }

  // What the table shows, to compare before and after a message (the running clocks
  // aside: they count down with every frame).
  struct Table {
    uint32_t flags;
    int firstSide, sideToMove;
    std::vector<MoveRecord> moves;
    float rules[3];
    std::vector<std::string> rows;
    int topDialog;
    int lines;
    bool operator==(const Table&) const = default;
  };
  Table Snapshot() const {
    const GameStateRecord& s = scene->m_Board.GetGameState();
    return {scene->m_Flags,
            s.firstSide,
            scene->m_Board.m_SideToMove,
            s.moves,
            {s.clocks[CLOCK_GAME], s.clocks[CLOCK_STEP], s.clocks[CLOCK_LIMIT]},
            HistoryRows(),
            GetTopDialogIndex(),
            scene->m_TextBox != nullptr ? scene->m_TextBox->LineCount() : -1};
  }

  // The text box's last line (GBK) and its colour.
  std::string LastLine() const {
    const std::string& text = scene->m_TextBox->Text();
    const size_t cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
  }
  DWORD LastLineColour() const {
    const auto& colours = scene->m_TextBox->LineColours();
    return colours.empty() ? 0 : colours.rbegin()->second;
  }
  int Lines() const { return scene->m_TextBox->LineCount(); }

  std::string TopDialogName() const {
    CSkinWindow* top = GetTopDialog();
    return top != nullptr ? top->GetName() : "";
  }

  std::unique_ptr<ScriptedKv2Server> server;
};

}  // namespace kv2::testing
