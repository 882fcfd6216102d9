// Test fixture: a fresh host folder holding the generated tolvic skin (its resource module,
// "Res.dll" and the Dravo folder, linked in), the registry in memory, virtual time, and
// dravo-tolvic loaded at a simulated table with a scripted server. Helpers seat players and
// bring a game to the board.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/simulator/scripted_server.h"
#include "hosts/tolvic/simulator/tolvic_table.h"
#include "platform/files/files_fixture.h"
#include "platform/registry/registry_store.h"
#include "platform/testing/capture.h"
#include "platform/testing/reset.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace tolvic::sim::testing {

inline std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Answers, in order, for the client's request dialog (template 439: agree 1116, refuse 1117,
// the question in label 1118) and rule dialog (template 298: OK 1104, cancel IDCANCEL), and
// what they showed: the question, or the rule dialog's caption.
class DialogAnswers {
 public:
  DialogAnswers& Request(bool agree) {
    script_.Answer(439, [this, agree](HWND dialog) {
      shown.push_back(platform::testing::ControlText(dialog, 1118));
      platform::testing::ClickControl(dialog, agree ? 1116 : 1117);
    });
    return *this;
  }
  DialogAnswers& Rule(bool ok) {
    script_.Answer(298, [this, ok](HWND dialog) {
      shown.push_back(platform::testing::WindowText(dialog));
      platform::testing::ClickControl(dialog, ok ? 1104 : IDCANCEL);
    });
    return *this;
  }
  size_t Pending() const { return script_.PendingAnswers(); }
  std::vector<std::string> shown;

 private:
  platform::testing::ModalScript script_;
};

// The first plies of a master game (game 2 of the collection), each as its mover sends it:
// red on `redSeat`, in the mover's own orientation.
inline std::vector<RemoteMove> Opening(size_t plies, int redSeat = 0) {
  static const char* const kMoves[] = {"h2e2", "h9g7", "h0g2", "i9h9", "c3c4", "g6g5", "b0c2",
                                       "b9c7", "b2b4", "c9e7", "g3g4", "g5g4", "b4g4", "g7h5",
                                       "a0b0", "a9b9", "b0b6", "h9h8", "e3e4", "h8f8"};
  std::vector<RemoteMove> moves;
  for (size_t i = 0; i < plies && i < std::size(kMoves); ++i) {
    const char* m = kMoves[i];
    const bool red = i % 2 == 0;
    // Columns from red's left, ranks from red's side; the mover sees its own side below.
    const int fc = m[0] - 'a', fr = m[1] - '0', tc = m[2] - 'a', tr = m[3] - '0';
    const uint8_t seat = static_cast<uint8_t>(red ? redSeat : 1 - redSeat);
    moves.push_back(red ? RemoteMove{seat, uint8_t(fc), uint8_t(9 - fr), uint8_t(tc), uint8_t(9 - tr)}
                        : RemoteMove{seat, uint8_t(8 - fc), uint8_t(fr), uint8_t(8 - tc), uint8_t(tr)});
  }
  return moves;
}

class TableTest : public platform::files::testing::BaseDirTest {
 protected:
  void SetUp() override {
    BaseDirTest::SetUp();
    platform::testing::ResetThisThread();
    platform::win::ResetInputState();
    platform::registry::UseMemoryStore();
    for (const char* entry : {kSkinResourceModule, "Res.dll", "Dravo"}) {
      std::filesystem::create_directory_symlink(
          std::filesystem::path(DefaultSkinFolder()) / entry, std::filesystem::path(base_) / entry);
    }
    options_.resourceModule = Win(kSkinResourceModule);
    options_.recordDir = Win("records");
    options_.linkWord = 0x1234;
  }
  void TearDown() override {
    table_.reset();
    platform::testing::ResetThisThread();
    platform::registry::ReloadStore();
  }

  // Loads the plug-in and opens the table window.
  void OpenTable() {
    table_ = std::make_unique<TolvicTable>(&server_);
    std::string error;
    ASSERT_TRUE(table_->Load(options_, error)) << error;
    ASSERT_TRUE(table_->Open(error)) << error;
  }

  // Two players, "红方" on seat 0 and "黑方" on seat 1; the local user sits on `ownSeat`.
  void SeatPlayers(int ownSeat = 0) {
    PlayerInfo red{Gbk("红方"), 3, kStateSeated};
    PlayerInfo black{Gbk("黑方"), 4, kStateSeated};
    table_->SetPlayer(0, red);
    table_->SetPlayer(1, black);
    table_->SetSelfSeated(ownSeat);
    table_->NotifyReset();
  }

  // A game started and handed over with these moves (each in its mover's orientation);
  // seat 0 plays red.
  void StartGame(const std::vector<RemoteMove>& moves = {}, uint16_t redSeat = 0) {
    table_->NotifyStarted();
    ComebackState state;
    state.redSeat = redSeat;
    state.stepLeft = state.limits.stepTime;
    state.moves = moves;
    ASSERT_EQ(table_->NotifyComeback(state), S_OK);
    // What the hand-over itself did (the attention call, the window flash) is not the test's.
    table_->Calls().Clear();
    platform::testing::Capture::Clear();
  }

  HRESULT Event(int type, const std::vector<uint8_t>& payload = {}) {
    return table_->DeliverEvent(type, payload);
  }
  size_t Count(const std::string& call) { return table_->Calls().Count(call); }
  HWND Control(int id) { return GetDlgItem(table_->ViewHandle(), id); }

  TableOptions options_;
  ScriptedServer server_{0x1234};
  std::unique_ptr<TolvicTable> table_;
};

}  // namespace tolvic::sim::testing
