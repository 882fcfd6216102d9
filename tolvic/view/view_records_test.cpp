// The view's records: the save offer at the end of a game as "SaveOption" says, the save
// button, loading a record (good, short, long and hostile files), and loading one while the
// playback panel is open.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "hosts/tolvic/library/registry_int.h"
#include "platform/diag/diag_capture.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/file_dialog.h"
#include "tolvic/record/record_file.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_test_fixture.h"

namespace tolvic {
namespace {

namespace fs = std::filesystem;
using testing::Gbk;

constexpr RemoteMove kRedCannon{0, 7, 7, 4, 7};
// Black's squares are counted from black's own side. (1, 9) to (2, 7) becomes (8-1, 9-9) to (8-2,
// 9-7) on a board with red below: (7, 0) to (6, 2).
constexpr RemoteMove kBlackHorse{1, 1, 9, 2, 7};
constexpr RemoteMove kRedHorse{0, 7, 9, 6, 7};

// Every window titled as the playback panel, top-level or child, of any owner.
std::vector<HWND> PanelWindows() {
  std::vector<HWND> found;
  // Captures nothing, so that it converts to the callback EnumChildWindows takes; the result
  // vector travels through the LPARAM.
  const auto note = [](HWND hwnd, LPARAM p) -> BOOL {
    char title[64] = {};
    ::GetWindowTextA(hwnd, title, sizeof title);
    if (title == Gbk("打谱")) reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
    // TRUE keeps the enumeration going; a second panel must be found, not just the first.
    return TRUE;
  };
  std::vector<HWND> tops;
  ::EnumWindows(
      [](HWND hwnd, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  for (HWND top : tops) {
    // EnumChildWindows reports descendants at any depth but not the window it starts from, so that
    // one is tested separately.
    note(top, reinterpret_cast<LPARAM>(&found));
    ::EnumChildWindows(top, note, reinterpret_cast<LPARAM>(&found));
  }
  return found;
}

class ViewRecordsTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the host it sets up is given the record folder below.
    ViewTest::SetUp();
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char dir[] = "/tmp/tolvic-records-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    records_ = dir;
    // The host deals in Windows names, while the checks below use the native path.
    host_.SetRecordDir(platform::files::ToWindowsName(records_.string() + "/records"));
    fs::create_directories(records_ / "records");
  }
  void TearDown() override {
    fs::remove_all(records_);
    ViewTest::TearDown();
  }
  // The files of a folder: name (UTF-8) and bytes.
  std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Subfolders are skipped and not entered, so listing records_ does not bring in what lies in
      // its "records" folder.
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }
  // The bytes a saved file must have, taken from the board as it is now; call it before the board
  // is reset or loaded with another game.
  std::string Expected() {
    const auto bytes = EncodeRecord(view_->Board().Core().m_OwnSide, view_->Board().Core().m_History);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string Win(const fs::path& path) { return platform::files::ToWindowsName(path.string()); }
  HRESULT GameOver() {
    const std::vector<uint8_t> result = WriteGameResult(GameResult{});
    return view_->GameOver(result.data(), static_cast<int>(result.size()));
  }
  bool Press(int id) { return platform::testing::ClickControl(view_->m_hWnd, id); }
  void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // a test loads them.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }

  fs::path records_;
};

TEST_F(ViewRecordsTest, TheSaveOptionSaysWhereTheRecordGoesAtTheEndOfAGame) {
  struct Case {
    int option;  // -1: no value stored
    int answer;  // the save dialog: 1 "保存", 0 "放弃", -1 its countdown; unused without it
    bool asked;
    bool chosen;  // written where the save file dialog says
    bool folder;  // written into the record folder
  } cases[] = {
      {-1, 1, true, true, true}, {0, 0, true, false, false}, {0, -1, true, false, false},
      {1, 0, false, false, true}, {2, 0, false, false, false}, {7, 0, false, false, true},
  };
  // The case without a stored option must stay first: later cases write "SaveOption", and nothing
  // in the loop removes it.
  for (const Case& c : cases) {
    SCOPED_TRACE("option " + std::to_string(c.option) + " answer " + std::to_string(c.answer));
    // Each case starts with empty folders, so a file found afterwards was written by that case.
    fs::remove_all(records_ / "records");
    fs::create_directories(records_ / "records");
    fs::remove(records_ / "chosen.rqm");
    if (c.option >= 0) RegWriteKeyInt("Dravo", nullptr, "SaveOption", c.option);
    Comeback({kRedCannon, kBlackHorse});
    platform::testing::ModalScript dialogs;
    dialogs.ClickButton(416, IDOK);  // the result
    // For an answer of -1 no click is scripted, and the save dialog is left to its countdown.
    if (c.asked && c.answer >= 0) dialogs.ClickButton(328, c.answer == 1 ? IDOK : IDCANCEL);
    platform::testing::FileDialogScript files;
    // Scripted in each case, also where no file dialog may appear; files.Shown() then tells
    // whether it was used.
    files.Choose(Win(records_ / "chosen.rqm"));
    const std::string folder = platform::files::CurrentDirectory();
    ASSERT_EQ(GameOver(), S_OK);
    EXPECT_EQ(platform::files::CurrentDirectory(), folder);  // the pictures are found from it
    // Dialog 328 is the save question; whether it came up is read from the list of dialogs shown.
    const bool asked = std::find(dialogs.Shown().begin(), dialogs.Shown().end(), 328u) !=
                       dialogs.Shown().end();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(files.Shown(), c.chosen ? 1u : 0u);
    EXPECT_EQ(fs::exists(records_ / "chosen.rqm"), c.chosen);
    if (c.chosen) {
      EXPECT_EQ(Files(records_)["chosen.rqm"], Expected());
    }
    const auto kept = Files(records_ / "records");
    ASSERT_EQ(kept.size(), c.folder ? 1u : 0u);
    if (c.folder) {
      const std::string name = kept.begin()->first;
      EXPECT_EQ(name.front(), '[');
      // Only the start and the end of the name are compared, since what stands between the
      // brackets is not fixed by the test. The literal is UTF-8, as are the names Files returns.
      EXPECT_TRUE(name.ends_with("]红方[红] - 黑方[黑].rqm")) << name;
      EXPECT_EQ(kept.begin()->second, Expected());
    }
    // Ends the game and clears the table, so that the next case can begin its own.
    view_->OnGameStopped();
    view_->OnTableReset();
  }
}

TEST_F(ViewRecordsTest, AHostWithoutARecordFolderHasTheRecordKeptInAFolderOfItsOwn) {
  {
    host_.SetRecordDir("");
    RegWriteKeyInt("Dravo", nullptr, "SaveOption", 1);
    // The fallback folder "Record" is created below the base directory, so that is moved into the
    // temporary folder for this test.
    platform::files::SetBaseDirectory(records_.string());  // where the program runs
    Comeback({kRedCannon, kBlackHorse});
    platform::testing::ModalScript dialogs;
    dialogs.ClickButton(416, IDOK);
    platform::diag::ScopedCapture log;
    ASSERT_EQ(GameOver(), S_OK);
    // Put back as soon as the game is over, since the view's pictures are found from the skin
    // folder.
    platform::files::SetBaseDirectory(testing::SkinFolder());
    const auto kept = Files(records_ / "Record");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.begin()->first.ends_with("]红方[红] - 黑方[黑].rqm")) << kept.begin()->first;
    EXPECT_EQ(kept.begin()->second, Expected());
    // The fallback is not silent: the log has to say that the host named no folder.
    EXPECT_GE(log.Count("tolvic", platform::diag::Level::Warn, "no record folder"), 1u);
    view_->OnGameStopped();
    view_->OnTableReset();
  }
}

TEST_F(ViewRecordsTest, TheSaveButtonProposesTheGamesNameAndNothingWithoutAMove) {
  // The list of shown dialogs is shared by the whole process; without clearing it the size checked
  // below could include those of earlier tests.
  platform::ui::ClearShownFileDialogs();
  platform::testing::FileDialogScript files;
  files.Choose(Win(records_ / "saved.rqm"));
  Comeback({});
  // The click itself succeeds; it is the handler that returns at once on an empty history.
  EXPECT_TRUE(Press(kSaveButton));  // no move yet: nothing
  EXPECT_EQ(files.Shown(), 0u);
  Comeback({kRedCannon});
  EXPECT_TRUE(Press(kSaveButton));
  ASSERT_EQ(platform::ui::ShownFileDialogs().size(), 1u);
  const auto shown = platform::ui::ShownFileDialogs().back();
  // False means a save dialog rather than an open one.
  EXPECT_FALSE(shown.open);
  EXPECT_EQ(shown.defaultExtension, "rqm");
  EXPECT_TRUE(shown.proposedName.ends_with(Gbk("]红方[红] - 黑方[黑]")))
      << platform::text::GbkToUtf8(shown.proposedName);
  EXPECT_EQ(Files(records_)["saved.rqm"], Expected());
  // Offline the record has no players' names.
  view_->OnGameAborted();
  files.Choose(Win(records_ / "practice.rqm"));
  EXPECT_TRUE(Press(kSaveButton));
  // The view passes an empty name when offline, and the board then proposes "new".
  EXPECT_EQ(platform::ui::ShownFileDialogs().back().proposedName, "new");
}

TEST_F(ViewRecordsTest, LoadTakesOnlyRecordsTheBoardCanHold) {
  // Takes the view out of the online game, where loading is refused while one is played.
  view_->OnGameAborted();  // Load is the practice board's
  // The side first, then for each move: piece, captured piece (0xFF for none), from file, to file,
  // from rank, to rank and a last byte. The first move is 0x02 from (7, 7) to (4, 7), the second
  // 0x08 from (7, 0) to (6, 2).
  const std::vector<uint8_t> good = {0x00, 0x02, 0xFF, 0x07, 0x04, 0x07, 0x07, 0x00,
                                     0x08, 0xFF, 0x07, 0x06, 0x00, 0x02, 0x00};
  // The bad files differ from the good one in length or in one byte: b[6] is the first move's
  // target rank, b[0] the side, b[1] the moving piece, which (7, 7) does not hold when set to 3.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int plies;        // on the board afterwards; -1: the board as it was
    bool panel;       // the playback panel opened
    bool refusal;     // a log line says why
  } cases[] = {
      {"1 byte, black below", {1}, 0, false, false},
      {"7 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 7), -1, false, false},
      {"8 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 8), 1, true, false},
      {"9 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 9), -1, false, false},
      {"15 bytes", good, 2, true, false},
      {"a rank of 200", [&] { auto b = good; b[6] = 200; return b; }(), -1, false, true},
      {"a side of 5", [&] { auto b = good; b[0] = 5; return b; }(), -1, false, true},
      {"a king from nowhere", [&] { auto b = good; b[1] = 3; return b; }(), -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A panel left open by the case before would make the check on IsOpen pass or fail for the
    // wrong reason.
    if (view_->Panel().IsOpen()) view_->Panel().DestroyWindow();
    view_->Board().Core().m_OwnSide = 0;
    view_->Board().Reset();
    // With one entry in the history, an untouched board can be told from one that was reset.
    view_->Board().Core().m_History.push_back({0, kEmpty, 0, 0, 9, 8, 0});  // a marker
    const BoardSquares before = view_->Board().Core().m_Board;
    WriteFile(records_ / "game.rqm", c.bytes);
    platform::testing::FileDialogScript files;
    files.Choose(Win(records_ / "game.rqm"));
    platform::diag::ScopedCapture log;
    ASSERT_TRUE(Press(kLoadButton));
    const CBoardCore& core = view_->Board().Core();
    if (c.plies < 0) {
      EXPECT_EQ(core.m_History.size(), 1u);
      EXPECT_EQ(core.m_Board, before);
    } else {
      RecordGame game;
      // Decoded here a second time, so the expected side and squares come from the same bytes the
      // view has read.
      ASSERT_EQ(DecodeRecord(c.bytes, game), RecordRead::kRead);
      EXPECT_EQ(core.m_History.size(), static_cast<size_t>(c.plies));
      EXPECT_EQ(core.m_OwnSide, game.ownSide);
      EXPECT_EQ(core.m_Board, ReplayRecord(game));
    }
    EXPECT_EQ(view_->Panel().IsOpen(), c.panel);
    // A wrong length is passed over in silence; only files of a right length with bad contents
    // leave a log line.
    EXPECT_EQ(log.Count("tolvic", platform::diag::Level::Warn, "refused"), c.refusal ? 1u : 0u);
  }
}

TEST_F(ViewRecordsTest, LoadWaitsWhileAGameIsPlayedOrWatched) {
  // One byte is the shortest record: the side and no moves. Loading it empties the history, which
  // the last check relies on.
  WriteFile(records_ / "game.rqm", {1});
  // The same steps for a player and for a watcher, since both modes block loading.
  for (sim::SimPlayer* self : {&red_, &watcher_}) {
    SetSelf(self);
    Comeback({kRedCannon});
    EXPECT_FALSE(platform::testing::IsEnabled(view_->m_hWnd, kLoadButton));
    platform::testing::FileDialogScript files;
    files.Choose(Win(records_ / "game.rqm"));
    // Sent straight to the view, past the disabled button, so that the handler's own test is
    // reached.
    view_->SendMessage(WM_COMMAND, kLoadButton);  // even a command that gets through
    EXPECT_EQ(files.Shown(), 0u);
    EXPECT_EQ(view_->Board().Core().m_History.size(), 1u);
    // Once the game is over, players and watchers alike may look at a record.
    platform::testing::ModalScript dialogs;
    dialogs.ClickButton(416, IDOK);
    // The save question is declined, so no file dialog but the one for loading can be counted
    // below.
    dialogs.ClickButton(328, IDCANCEL);
    ASSERT_EQ(GameOver(), S_OK);
    view_->OnGameStopped();
    view_->SendMessage(WM_COMMAND, kLoadButton);
    EXPECT_EQ(files.Shown(), 1u);
    EXPECT_TRUE(view_->Board().Core().m_History.empty());  // the 1-byte record
  }
}

TEST_F(ViewRecordsTest, ALoadWhileThePanelIsOpenShowsTheRecordInThatPanel) {
  // Two records saved by the Save button.
  const auto save = [&](std::vector<RemoteMove> moves, const char* file) {
    // Comeback puts the given moves on the board, so each call saves a different game.
    Comeback(std::move(moves));
    platform::testing::FileDialogScript files;
    files.Choose(Win(records_ / file));
    ASSERT_TRUE(Press(kSaveButton));
    ASSERT_TRUE(fs::exists(records_ / file));
  };
  // An ASSERT inside the lambda leaves only the lambda; this macro carries its failure on and
  // stops the test.
  ASSERT_NO_FATAL_FAILURE(save({kRedCannon, kBlackHorse}, "cannon.rqm"));
  ASSERT_NO_FATAL_FAILURE(save({kRedHorse}, "horse.rqm"));
  view_->OnGameAborted();  // Load is the practice board's
  ASSERT_TRUE(Press(kPlaybackButton));
  ASSERT_TRUE(view_->Panel().IsOpen());
  // Kept for comparison: finding the same handle later shows that the panel was used again and not
  // closed and reopened.
  const HWND panel = view_->Panel().GetSafeHwnd();
  ASSERT_EQ(PanelWindows(), std::vector<HWND>{panel});
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"cannon.rqm", {Gbk("红  1:炮二平五"), Gbk("黑  1:马8进7")}},
      {"horse.rqm", {Gbk("红  1:马二进三")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::testing::FileDialogScript files;
    files.Choose(Win(records_ / c.file));
    // Pressed with the panel open, so the load goes through the refresh branch of
    // OnTogglePlayback.
    ASSERT_TRUE(Press(kLoadButton));
    EXPECT_EQ(files.Shown(), 1u);
    EXPECT_EQ(PanelWindows(), std::vector<HWND>{panel});
    EXPECT_EQ(view_->Panel().Lines(), c.lines);
    // The panel has a board of its own; it must show the same squares as the view's.
    EXPECT_EQ(view_->Panel().Board().Core().m_Board, view_->Board().Core().m_Board);
    // Still disabled, because the panel has not been closed in between.
    EXPECT_FALSE(platform::testing::IsEnabled(view_->m_hWnd, kPlaybackButton));
  }
}

}  // namespace
}  // namespace tolvic
