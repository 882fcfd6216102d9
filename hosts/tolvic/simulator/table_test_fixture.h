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
