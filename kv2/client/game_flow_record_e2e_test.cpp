// The game record from the hosted table: saved from the result dialog in the save form (and
// a failed save), handed to a running viewer once per double press, a hung viewer that
// leaves the table running, the viewer started when none runs, and the file type registered
// at the scene load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "kv2/client/command_map.h"
#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/skin_dialog.h"
#include "kv2/client/testing/fake_record_viewer.h"
#include "kv2/client/testing/mxq_reader.h"
#include "platform/files/path_map.h"
#include "platform/registry/registry_store.h"
#include "platform/shell/launcher.h"
#include "platform/testing/message_box_script.h"
#include "platform/ui/file_dialog.h"

namespace {

namespace fs = std::filesystem;
using kv2::testing::FakeRecordViewer;
using kv2::testing::GameFlowTest;

// Brings a hosted game to a state worth saving, issues a dialog or table command, and then
// examines what reached the disk, the viewer, the launcher or the registry. PlayToResult and
// AnswerSaveWith prepare the save tests, and the viewer tests send their command to the scene
// itself. Saved files are read back with a test reader, so their content is checked and not just
// their existence.
std::string G(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

class RecordTest : public GameFlowTest {
 protected:
  void SetUp() override {
    // This comes before StartFlow in each test because loading the scene writes the file type to
    // the registry. The cleared lists keep an earlier test's launches and dialogs out of the
    // counts.
    platform::registry::UseMemoryStore();
    platform::shell::SetLaunchMode(platform::shell::LaunchMode::kRecord);
    platform::shell::ClearRecordedLaunches();
    platform::ui::ClearShownFileDialogs();
  }
  void TearDown() override {
    platform::ui::SetFileDialogResponder(nullptr);
    platform::registry::ReloadStore();
  }
  // Two moves, black's reply the last; the server gives red the win; the dialog shows.
  void PlayToResult() {
    StartFlow(SIDE_RED);
    StartServerGame();
    ClickSquare(7, 7);
    ClickSquare(7, 4);
    FinishAnimation();
    ASSERT_TRUE(server->PlayOpponentMove(0, 7, 2, 6));
    session.Tick();
    FinishAnimation();
    server->EndGame(1, 12, -12);
    // 25 ticks make a second, and 1.7 s is the 1.5 s delay plus a margin. With a display time of 2
    // s, 3.7 * 25 = 92.5 is cut to 92, and the added tick makes it 93.
    session.Tick(static_cast<int>((1.7f + scene->m_Layout.Result_DisplayTime) * 25) + 1);
    ASSERT_NE(dynamic_cast<CDlgGameResult*>(GetTopDialog()), nullptr);
  }
  // The save dialog answers with `path` (a Linux path), or is cancelled.
  void AnswerSaveWith(const std::optional<fs::path>& path) {
    // The responder keeps its own copy of the path, since it runs later, when the save command
    // opens the dialog. An empty optional stands for Cancel.
    platform::ui::SetFileDialogResponder([path](const platform::ui::FileDialogRequest&) {
      return path ? std::optional<std::string>(platform::files::ToWindowsName(path->string()))
                  : std::nullopt;
    });
  }
  fs::path Root() const { return session.skin.Root(); }
};

TEST_F(RecordTest, SaveResultWritesTheGameInTheSaveFormThenResetsTheTable) {
  PlayToResult();
  const fs::path file = Root() / "saved game.mxq";
  AnswerSaveWith(file);
  // Command 28 on the result dialog finishes the save before it returns, so the request and the
  // file can be checked without a tick.
  DispatchCommand(28, GetTopDialog());
  const auto shown = platform::ui::ShownFileDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].open);
  EXPECT_EQ(shown[0].defaultExtension, "mxq");
  EXPECT_TRUE(shown[0].flags & OFN_OVERWRITEPROMPT);
  ASSERT_EQ(shown[0].filters.size(), 2u);
  EXPECT_EQ(shown[0].filters[0].first, G("中国象棋 (*.mxq)"));
  EXPECT_EQ(shown[0].filters[0].second, "*.mxq");
  EXPECT_EQ(shown[0].owner, session.services.GetGameWindow());

  std::string error;
  auto parsed = kv2::testing::ReadMxqFile(file, &error);
  ASSERT_TRUE(parsed) << error;
  auto game = kv2::testing::ReadMxqGame(*parsed, &error);
  ASSERT_TRUE(game) << error;
  EXPECT_EQ(game->self, SIDE_RED);
  EXPECT_EQ(game->red.name, "alice");
  EXPECT_EQ(game->red.rank, "grade9");
  EXPECT_EQ(game->red.score, G("积分：1500"));
  EXPECT_EQ(game->red.image, "share\\face\\3.bmp");
  EXPECT_EQ(game->black.name, "bob");
  EXPECT_EQ(game->result, 1);  // the server's: the board itself holds no result
  EXPECT_EQ(game->resultRed, 9);
  EXPECT_EQ(game->resultBlack, 6);
  EXPECT_EQ(game->gameTime, 1200);
  ASSERT_EQ(game->moves.size(), 2u);
  // The second move is black's horse. Its files are the columns plus one, so going from column 7
  // to 6 reads as 8 to 7.
  EXPECT_EQ(game->moves[1].text, G("马８进７"));
  // The table is ready for the next game.
  EXPECT_EQ(GetTopDialog(), scene);
  EXPECT_EQ(scene->m_Board.m_SideToMove, SIDE_NONE);
}

TEST_F(RecordTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  PlayToResult();
  const fs::path file = Root() / "kept.mxq";
  // The old text claims 9 steps where the game has 2, so an overwritten file would show.
  // Owner-read permission makes the save fail and still lets the reader in.
  std::ofstream(file) << "[DATA]\nSTEPS=9\n";
  fs::permissions(file, fs::perms::owner_read);
  AnswerSaveWith(file);
  platform::testing::MessageBoxScript boxes;
  boxes.Answer(IDOK);
  DispatchCommand(28, GetTopDialog());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  const std::string path = platform::files::ToWindowsName(file.string());
  EXPECT_EQ(boxes.Shown()[0].text, G("保存棋谱到[") + path + G("]失败"));
  EXPECT_EQ(boxes.Shown()[0].caption, G("保存失败"));
  auto parsed = kv2::testing::ReadMxqFile(file);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Value("DATA", "STEPS"), "9");
  EXPECT_EQ(GetTopDialog(), scene);
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(RecordTest, ACancelledSaveWritesNothingAndResets) {
  PlayToResult();
  AnswerSaveWith(std::nullopt);
  // No path was chosen, so there is no name to look for and the folder's entries are counted
  // before and after.
  const size_t files = std::distance(fs::directory_iterator(Root()), fs::directory_iterator());
  DispatchCommand(28, GetTopDialog());
  EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(files));
  EXPECT_EQ(GetTopDialog(), scene);
  EXPECT_EQ(scene->m_Board.m_SideToMove, SIDE_NONE);
}

TEST_F(RecordTest, ADoublePressHandsTheGameToTheViewerOnce) {
  StartFlow(SIDE_RED);
  StartServerGame();
  ClickSquare(7, 7);
  ClickSquare(7, 4);
  FinishAnimation();
  FakeRecordViewer viewer;
  DispatchCommand(6, scene);
  session.Tick(10);  // 400 ms
  DispatchCommand(6, scene);
  const auto got = viewer.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].cbData, 260u);
  EXPECT_EQ(got[0].sender, reinterpret_cast<WPARAM>(session.EngineWindow()));
  // The message carries a Windows path, which must be mapped before the test can open the file.
  auto resolved = platform::files::ResolvePath(got[0].Path());
  ASSERT_TRUE(resolved && resolved->exists) << got[0].Path();
  auto parsed = kv2::testing::ReadMxqFile(resolved->linuxPath);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Value("DATA", "STEPS"), "1");
  // The first press counted at 0 ms and the second, at 400 ms, did not. The next comes at 400 +
  // 1200 = 1600 ms, so the wait runs from the accepted press and not from the ignored one.
  session.Tick(30);  // past 1500 ms: a press counts again
  DispatchCommand(6, scene);
  EXPECT_EQ(viewer.Received().size(), 2u);
}

TEST_F(RecordTest, AHungViewerLeavesTheTableRunning) {
  StartFlow(SIDE_RED);
  StartServerGame();
  FakeRecordViewer viewer(FakeRecordViewer::Mode::kNeverAnswers);
  DispatchCommand(6, scene);
  // Counting starts after the command has returned, so five frames in five ticks show that the
  // table still draws while the viewer gives no answer.
  const int frames = hge::testing::FramesRun();
  session.Tick(5);
  EXPECT_EQ(hge::testing::FramesRun() - frames, 5);
  EXPECT_TRUE(viewer.Received().empty());
}

TEST_F(RecordTest, WithoutAViewerTheViewerProgramStarts) {
  StartFlow(SIDE_RED);
  StartServerGame();
  const fs::path exe = Root() / "Dravo.exe";
  std::ofstream(exe) << "#!/bin/sh\n";
  fs::permissions(exe, fs::perms::owner_all);
  // No FakeRecordViewer is created in this test, so the command falls back on a launch, which the
  // kRecord mode from SetUp lets the test read back.
  DispatchCommand(6, scene);
  const auto launches = platform::shell::RecordedLaunches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].target, session.skin.InstallDir() + "Dravo.exe");
  ASSERT_EQ(launches[0].argv.size(), 2u) << "the record's path is one argument";
  EXPECT_NE(launches[0].argv[1].find("MXQ"), std::string::npos);
}

TEST_F(RecordTest, TheSceneLoadRegistersTheFileType) {
  StartFlow(SIDE_RED);
  auto command =
      platform::registry::GetValue("HKEY_CLASSES_ROOT\\mxq_MorrowGame\\Shell\\Open\\Command", "");
  ASSERT_TRUE(command);
  // c_str() ends the text at its first zero byte, so a stored terminator does not upset the
  // comparison. The quotes round %1 keep a path with spaces in one piece.
  EXPECT_EQ(std::string(command->data.c_str()),
            "\"" + session.skin.InstallDir() + "Dravo.exe\" \"%1\"");
}

}  // namespace
