// The command handlers on the table of a hosted client: what each command id does, through
// the dispatcher and through clicks on the skin's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kv2/client/command_handlers.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/skin_dialog.h"
#include "kv2/client/table_test_support.h"
#include "platform/shell/launcher.h"
#include "platform/win/window.h"

namespace {

using namespace kv2::testing;

// Adds a reader for the text box to TableTest, whose session and scene the tests below use
// directly.
class CommandsTest : public TableTest {
 protected:
  // The text box's lines, empty ones left out.
  std::vector<std::string> BoxLines() const {
    std::vector<std::string> lines;
    std::string text = scene->m_TextBox->Text();
    size_t start = 0;
    // The bound includes text.size() because a trailing newline leaves start there. "a\n" gives
    // "a", then start 2 equals the size, find returns npos, and the empty rest is dropped before
    // the break.
    while (start <= text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty()) lines.push_back(line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }
};

// What the world looks like from outside: the table's state, the stack, every hall call.
struct Snapshot {
  uint32_t flags;
  std::vector<std::string> stack;
  // Both counts compare only how many calls were made, not what they carried.
  size_t calls;
  size_t sent;
  // The two stored values joined, so "1" and "0" read "10"; a missing key adds nothing.
  std::string setup;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const ClientSession& s, const CBoardScene* scene) {
  return {scene->m_Flags, StackNames(), s.services.calls.size(), s.services.sentGameLogic.size(),
          SetupKey(s.skin, "ENABLESOUND").value_or("") + SetupKey(s.skin, "ENABLE3DBOARD").value_or("")};
}

TEST_F(CommandsTest, IdsWithoutAHandlerChangeNothing) {
  // 4, 18, 19 and 38 fall in gaps between registered ids, 48 lies just past the last one, and 18
  // and 19 are the check boxes of the options dialog.
  for (int id : {0, 18, 19, 48, 4, 38, 999, -1}) {
    const Snapshot before = Take(s, scene);
    DispatchCommand(id, scene);
    EXPECT_EQ(Take(s, scene), before) << id;
  }
  // The lookups above must not have grown the map: DispatchCommand uses find, where operator[]
  // would insert a null entry for every unknown id.
  EXPECT_EQ(GetCommandMap().size(), 29u);
}

TEST_F(CommandsTest, WhatEachSimpleCommandDoes) {
  struct Case {
    int id;
    uint32_t flagsSet;
    const char* hallCall;  // the one hall slot called, or null
    const char* hallArgs;
    int sent;  // the game message sent, or 0
  };
  const std::string shopText = Gbk("商场\n960\n646");
  // A null hallArgs means the arguments are not compared in the loop. Id 47 sends its game type
  // without a GameStartReq, so it expects a message and no hall call.
  const Case cases[] = {
      {2, SCENE_SELF_READY, "GameStartReq", "", 0},
      {3, SCENE_UNDO_PENDING, nullptr, nullptr, 310},
      {9, 0, "OpenURL", nullptr, 0},
      {13, 0, "CloseGame", "", 0},
      {14, 0, "CloseGame", "", 0},
      {47, SCENE_SELF_READY, nullptr, nullptr, 303},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Only the asking flag is set at the start of a round. The handlers other than 47's leave it
    // alone, which is why it is masked out of the comparison below.
    scene->m_Flags = SCENE_ASKING_GAME_TYPE;
    // Reset in each round, so the check after the loop sees the mark set by id 47, the last case.
    scene->m_ReadyMarksShown = 0;
    const size_t calls = s.services.calls.size(), sent = s.services.sentGameLogic.size();
    DispatchCommand(c.id, scene);
    EXPECT_EQ(scene->m_Flags & ~SCENE_ASKING_GAME_TYPE, c.flagsSet);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
    std::vector<ServiceCall> hall(s.services.calls.begin() + calls, s.services.calls.end());
    // Game messages are counted through sentGameLogic below, and log lines are not part of what a
    // command promises, so neither may count as the one hall call.
    std::erase_if(hall, [](const ServiceCall& call) {
      return call.slot == "SendGameLogic" || call.slot == "WriteLog";
    });
    if (c.hallCall != nullptr) {
      ASSERT_EQ(hall.size(), 1u);
      EXPECT_EQ(hall[0].slot, c.hallCall);
      if (c.hallArgs != nullptr) {
        EXPECT_EQ(hall[0].args, c.hallArgs);
      }
    } else {
      EXPECT_TRUE(hall.empty());
    }
    ASSERT_EQ(s.services.sentGameLogic.size() - sent, c.sent != 0 ? 1u : 0u);
    if (c.sent != 0) {
      EXPECT_EQ(s.services.sentGameLogic.back().subType, static_cast<uint32_t>(c.sent));
    }
  }
  // The shop's arguments contain text built at run time, so they are checked here and not in the
  // table.
  EXPECT_EQ(s.services.CallsOf("OpenURL").back().args, "7204,OpenURL@Parent/," + shopText);
  // 47 answers the game type without the question: the flag goes, the ready mark shows.
  EXPECT_EQ(scene->m_ReadyMarksShown, 1);
}

TEST_F(CommandsTest, WindowCommandsMoveTheWindows) {
  // The services name the host window as the game window, and that is the window the checks below
  // look at.
  s.services.gameWindow = s.Host().Hwnd();
  ClickSkinButton(s, "", "MinimizeWindow");
  EXPECT_TRUE(IsIconic(s.Host().Hwnd()));
  // Restored first, so that command 11 starts from a normal window and not from a minimised one.
  ShowWindow(s.Host().Hwnd(), SW_RESTORE);
  DispatchCommand(11, scene);
  EXPECT_TRUE(IsZoomed(s.Host().Hwnd()));
  DispatchCommand(12, scene);
  EXPECT_FALSE(IsZoomed(s.Host().Hwnd()));
}

TEST_F(CommandsTest, OptionsSoundOffOkKeepsTheSwitches) {
  // Both switches must start on, or switching sound off and keeping music on would prove nothing.
  ASSERT_TRUE(scene->HasFlag(SCENE_SOUND_ON));
  ASSERT_TRUE(scene->HasFlag(SCENE_MUSIC_ON));
  ClickSkinButton(s, "", "Options");
  ASSERT_EQ(StackNames(), (std::vector<std::string>{"Background", "dlgSystemOption"}));
  CSkinWindow* dialog = GetTopDialog();
  EXPECT_TRUE(Button(dialog, 18)->IsPressed());
  EXPECT_TRUE(Button(dialog, 19)->IsPressed());
  s.Tick();
  EXPECT_NE(s.SaveFrame("dialog-system-option.png"), "");
  // Options again while the dialog is open: nothing.
  const Snapshot open = Take(s, scene);
  DispatchCommand(17, dialog);
  EXPECT_EQ(Take(s, scene), open);

  ClickSkinButton(s, "dlgSystemOption", "OptionSound");
  EXPECT_FALSE(Button(dialog, 18)->IsPressed());
  // Marks where the recorded calls end before OK, so that only calls made by OK are collected
  // below.
  const size_t calls = s.services.calls.size();
  // OK closes the dialog, and closing deletes it, so the dialog pointer must not be used from here
  // on.
  ClickSkinButton(s, "dlgSystemOption", "OptionOK");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_EQ(SetupKey(s.skin, "ENABLESOUND"), "0");
  EXPECT_EQ(SetupKey(s.skin, "ENABLEMUSIC"), "1");
  EXPECT_FALSE(scene->HasFlag(SCENE_SOUND_ON));
  EXPECT_TRUE(scene->HasFlag(SCENE_MUSIC_ON));
  std::vector<std::string> slots;
  for (size_t i = calls; i < s.services.calls.size(); ++i) {
    const ServiceCall& call = s.services.calls[i];
    if (call.slot == "SetSoundEnabled" || call.slot == "SetMusicEnabled") slots.push_back(call.slot + ":" + call.args);
  }
  // The order is part of the check: sound is reported before music, each with its new value.
  EXPECT_EQ(slots, (std::vector<std::string>{"SetSoundEnabled:0", "SetMusicEnabled:1"}));
  // The next reset reads what was written.
  scene->LoadSetup();
  EXPECT_FALSE(scene->HasFlag(SCENE_SOUND_ON));
}

TEST_F(CommandsTest, OptionsCancelAndAMissingCheckBox) {
  ClickSkinButton(s, "", "Options");
  ClickSkinButton(s, "dlgSystemOption", "OptionCancel");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_EQ(SetupKey(s.skin, "ENABLESOUND"), "1");
  // A window without the check boxes: both count as off, and nothing breaks.
  auto* bare = new CSkinDialog("dlgSystemOption", true);
  // Not deleted by the test, because the command that closes the dialog also deletes it.
  PushDialog(bare);
  DispatchCommand(20, bare);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_EQ(SetupKey(s.skin, "ENABLESOUND"), "0");
  EXPECT_EQ(SetupKey(s.skin, "ENABLEMUSIC"), "0");
  // The radio pair on a window without it.
  auto* empty = new CSkinDialog("dlgAskGameType", false);
  PushDialog(empty);
  // Both commands look up buttons 23 and 24; the lookup finds neither, so SetButtonPressed leaves
  // the window as it is.
  DispatchCommand(23, empty);
  DispatchCommand(24, empty);
  // Counted after 23 and 24 have run, so the single new message must come from 22.
  const size_t sent = s.services.sentGameLogic.size();
  DispatchCommand(22, empty);  // no choice made: the normal game
  ASSERT_EQ(s.services.sentGameLogic.size(), sent + 1);
  EXPECT_EQ(s.services.sentGameLogic.back().payload[3], 1);  // 257 = 0x101
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
}

TEST_F(CommandsTest, TheResultOkKeepsAWatcherWatching) {
  struct Case {
    bool watcher;
    uint32_t before;
    uint32_t added;  // beyond the settings' bits
  };
  // The watcher gets its not-playing flag back from IsWatcher, and the opponent's ready mark is
  // carried over from the old flags. A player loses the not-playing flag as well as the undo,
  // check and own-ready flags.
  const Case cases[] = {
      {true, SCENE_NOT_PLAYING | SCENE_OPPONENT_READY | SCENE_DRAW_PENDING | SCENE_HISTORY_PINNED,
       SCENE_NOT_PLAYING | SCENE_OPPONENT_READY},
      {false, SCENE_NOT_PLAYING | SCENE_UNDO_PENDING | SCENE_IN_CHECK, 0},
      {false, SCENE_OPPONENT_READY | SCENE_SELF_READY, SCENE_OPPONENT_READY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    s.services.watcher = c.watcher;
    scene->m_Flags = c.before;
    auto* dialog = new CDlgGameResult(2, SIDE_RED);
    CreateDialogControls(dialog, GROUP_RESULT);
    PushDialog(dialog);
    // ShowCursor returns the new display count, so this loop stops once the count is negative and
    // the cursor hidden. The result command then has something to undo.
    while (ShowCursor(FALSE) >= 0) {
    }
    s.Tick();
    ClickSkinButton(s, "dlgGameBlackWin", "OkResult");
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
    EXPECT_EQ(scene->m_Flags, SCENE_SOUND_ON | SCENE_MUSIC_ON | c.added);
    // The probe itself lowers the count by one: a count of 0 before it returns -1.
    EXPECT_GE(ShowCursor(FALSE), -1);  // it was shown (0 or more) before this call
    // Takes back the probe's decrement, so the next round starts from the count the command left.
    ShowCursor(TRUE);
  }
}

TEST_F(CommandsTest, HelpOpensOnlyWebPages) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"file:///etc/passwd", false}, {"calc.exe", false},         {"C:\\Windows\\calc.exe", false},
      {"javascript:alert(1)", false}, {"", false},                {"httpx://a", false},
      {"https://example.com/help", true}, {"HTTP://example.com/h", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Cleared in each round, so that the launch count below belongs to this address alone.
    platform::shell::ClearRecordedLaunches();
    s.services.urls[7202] = c.url;
    const size_t logged = s.services.log.size();
    DispatchCommand(16, scene);
    const auto launches = platform::shell::RecordedLaunches();
    ASSERT_EQ(launches.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(launches[0].api, "ShellExecuteA");
      EXPECT_EQ(launches[0].target, c.url);
      EXPECT_EQ(launches[0].show, SW_HIDE);
    } else {
      // A refusal must also leave a new log line, not merely skip the launch.
      ASSERT_GT(s.services.log.size(), logged);
      EXPECT_NE(s.services.log.back().text.find("help address refused"), std::string::npos);
    }
  }
}

TEST_F(CommandsTest, ScreenshotNoticeRowsNeverSplitACharacter) {
  const std::string prefix = Gbk("[系统]");  // 6 bytes
  const std::string zhong = Gbk("中");
  const std::string success = prefix + Gbk("截图成功，已存入电脑以下目录中");
  // Builds a folder of exactly the given length: "C:\" takes 3 bytes and the rest is filled with
  // single-byte letters. folderOf(43) makes a 49-byte row once the 6-byte prefix is added.
  auto folderOf = [](size_t bytes) { return "C:\\" + std::string(bytes - 3, 'a'); };
  std::string longChinese = "C:\\";
  for (int i = 0; i < 60; ++i) longChinese += zhong;  // 129 bytes with the prefix
  struct Case {
    const char* name;
    std::string folder;
    std::vector<std::string> rows;  // after the success line
  };
  // A row holds at most 50 bytes. 49 bytes plus a 2-byte character make 51, so the whole character
  // moves to the next row. In the long folder the characters start at byte 9, so 20 of them end
  // the first row at 49, the second row takes 25 (50 bytes), and the last 15 fill the remaining 30
  // of 129.
  const Case cases[] = {
      {"49 bytes", folderOf(43), {prefix + folderOf(43)}},
      {"50 bytes", folderOf(44), {prefix + folderOf(44)}},
      {"51 bytes, a character at byte 50", folderOf(43) + zhong,
       {prefix + folderOf(43), zhong}},
      {"a long Chinese folder", longChinese,
       {(prefix + longChinese).substr(0, 49), (prefix + longChinese).substr(49, 50),
        (prefix + longChinese).substr(99)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The services return the path of the picture, while the rows expected below name only its
    // folder.
    s.services.screenshotPath = c.folder + "\\" + Gbk("截图") + "1.jpg";
    // Earlier rounds leave their lines in the box, so the new ones are found by position from
    // here.
    const size_t before = BoxLines().size();
    ClickSkinButton(s, "", "Screenshots");
    const auto lines = BoxLines();
    ASSERT_EQ(lines.size(), before + 1 + c.rows.size());
    EXPECT_EQ(lines[before], success);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(lines[before + 1 + i], c.rows[i]) << i;
  }
  // A picture that could not be written is said so, and no folder is shown.
  s.services.screenshotPath = "";
  const size_t before = BoxLines().size();
  DispatchCommand(46, scene);
  const auto lines = BoxLines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_EQ(lines.back(), prefix + Gbk("截图失败，图片未能保存"));
}

TEST_F(CommandsTest, TheTableIsNeverClosedByACommand) {
  // The handlers of these ids normally close the window they are given. Here that window is the
  // board scene, which CloseCommandWindow recognises by pointer and leaves open.
  for (int id : {26, 29, 31, 34, 20, 25, 27}) {
    DispatchCommand(id, scene);
    EXPECT_EQ(GetBoardScene(), scene) << id;
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"}) << id;
  }
  EXPECT_TRUE(Logged(s.services, "not closed by a command"));
  // The scene must still be able to run frames after all those refused closes.
  s.Tick(2);
}

TEST_F(CommandsTest, NoServicesNoHallCallsButTheWindowsStillClose) {
  auto* dialog = new CSkinDialog("dlgNtfGameType_Quick", true);
  CreateDialogControls(dialog, GROUP_GAME_TYPE_NOTICE);
  PushDialog(dialog);
  scene->SetFlag(SCENE_TYPE_NOTICE);
  // Kept so that the same services can be put back after the commands have run without them.
  IGameServices* services = GetGameServices();
  SetGameServices(nullptr);
  // Read from the session's own object, which goes on existing while the client's pointer to it is
  // null.
  const size_t calls = s.services.calls.size();
  DispatchCommand(25, dialog);
  DispatchCommand(2, scene);
  DispatchCommand(46, scene);
  SetGameServices(services);
  EXPECT_EQ(s.services.calls.size(), calls);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  EXPECT_FALSE(scene->HasFlag(SCENE_TYPE_NOTICE));
  // Commands 25 and 2 both mark the own side ready; without services RequestStart drops only the
  // call to the hall.
  EXPECT_TRUE(scene->HasFlag(SCENE_SELF_READY));
}

}  // namespace
