// The board window through window messages as the player and the server drive it: clicks at
// cell centres (select, deselect, move, refused moves), who may select in each mode, the
// blink, arriving moves with their flash, take-backs, replay steps and their cut, the end of
// a game that cannot go on, and the geometry by screen width and style. Virtual time.
#include "tolvic/board/board_wnd.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/wnd.h"
#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/testing/board_window_fixture.h"

namespace {

using tolvic::BoardGeometry;
using tolvic::kEmpty;
using tolvic::kModeFree;
using tolvic::kModeGameOver;
using tolvic::kModePlaying;
using tolvic::kModeWatching;
using tolvic::testing::SetupBoard;

class BoardWndTest : public tolvic::testing::BoardWindowTest {};

// Red at the bottom: the red cannons stand on (1, 7) and (7, 7), the horses on (1, 9), (7, 9).
struct ClickCase {
  const char* name;
  // The play mode the board is opened in, which decides who may select.
  int mode;
  int sideToMove;
  // Squares as (file, rank), clicked in this order.
  std::vector<std::pair<int, int>> clicks;
  bool selected;  // a selection at the end
  // Compared only when `selected` is true; the other rows leave it at its default.
  std::pair<int, int> selection;
  size_t plies;
  // The complete list in order, so an extra sound fails the row as well.
  std::vector<std::string> sounds;
};

// Each row gets a freshly opened board, so no selection or history carries over from the row
// before.
TEST_F(BoardWndTest, ClickTable) {
  const ClickCase cases[] = {
      {"select", kModeFree, 0, {{1, 7}}, true, {1, 7}, 0, {"Choose.wav"}},
      {"deselect", kModeFree, 0, {{1, 7}, {1, 7}}, false, {}, 0, {"Choose.wav"}},
      {"another own piece takes the selection",
       kModeFree,
       0,
       {{1, 7}, {7, 7}},
       true,
       {7, 7},
       0,
       {"Choose.wav", "Choose.wav"}},
      {"move", kModeFree, 0, {{1, 7}, {4, 7}}, false, {}, 1, {"Choose.wav", "move.wav"}},
      {"capture", kModeFree, 0, {{1, 7}, {1, 0}}, false, {}, 1, {"Choose.wav", "eat.wav"}},
      {"a refused move ends the selection",
       kModeFree,
       0,
       {{1, 7}, {2, 5}},
       false,
       {},
       0,
       {"Choose.wav"}},
      {"an empty square selects nothing", kModeFree, 0, {{4, 5}}, false, {}, 0, {}},
      {"free play moves the side to move only", kModeFree, 0, {{1, 2}}, false, {}, 0, {}},
      {"free play moves black on its turn",
       kModeFree,
       1,
       {{1, 2}, {4, 2}},
       false,
       {},
       1,
       {"Choose.wav", "move.wav"}},
      {"playing: own turn",
       kModePlaying,
       0,
       {{1, 7}, {4, 7}},
       false,
       {},
       1,
       {"Choose.wav", "move.wav"}},
      {"playing: the opponent's turn selects nothing",
       kModePlaying,
       1,
       {{1, 7}, {1, 2}},
       false,
       {},
       0,
       {}},
      {"watching selects nothing", kModeWatching, 0, {{1, 7}}, false, {}, 0, {}},
      {"game over selects nothing", kModeGameOver, 0, {{1, 7}}, false, {}, 0, {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSounds();
    Open(1024, false, 0, c.mode);
    // Set after Open, so that the row's side is the one in force when the clicks arrive.
    Core().m_SideToMove = c.sideToMove;
    for (auto [file, rank] : c.clicks) Click(file, rank);
    EXPECT_EQ(m_Board->HasSelection(), c.selected);
    if (c.selected) {
      EXPECT_EQ(m_Board->SelectedFile(), c.selection.first);
      EXPECT_EQ(m_Board->SelectedRank(), c.selection.second);
    }
    EXPECT_EQ(Core().m_History.size(), c.plies);
    EXPECT_EQ(PlayedSounds(), c.sounds);
  }
}

// The own side is 0 and the own seat is set to 1, so the two cannot be mistaken for each other in
// the report.
TEST_F(BoardWndTest, AMoveInPlayIsReportedWithTheOwnSeat) {
  Open(1024, false, 0, kModePlaying);
  Core().m_OwnSeat = 1;
  // Drops what opening the board sent, leaving the move's report as the only entry.
  m_Owner.sent.clear();
  Click(7, 7);
  Click(4, 7);  // 炮二平五
  ASSERT_EQ(m_Owner.sent.size(), 1u);
  EXPECT_TRUE(m_Owner.sent[0].link);
  EXPECT_EQ(m_Owner.sent[0].cmd, 18);
  // The second byte is the seat 1, not the side 0; the last four are the source (7, 7) and the
  // target (4, 7).
  EXPECT_EQ(m_Owner.sent[0].data, (std::vector<uint8_t>{1, 1, 7, 7, 4, 7}));
  EXPECT_EQ(Core().m_SideToMove, 1);
  EXPECT_EQ(m_Owner.movesMade, 1);
  ASSERT_FALSE(m_Owner.lines.empty());
  EXPECT_EQ(m_Owner.lines.back(), "红  1:炮二平五");
  // In the order of the OnTurnChanged call: 1, the side to move is not the own side (1), and the
  // side to move is now 1.
  EXPECT_EQ(m_Owner.turns.back(), (std::vector<int>{1, 1, 1}));
  int ff, fr, tf, tr;
  ASSERT_TRUE(m_Board->LastMove(ff, fr, tf, tr));
  EXPECT_EQ(std::vector<int>({ff, fr, tf, tr}), (std::vector<int>{7, 7, 4, 7}));
}

// Asks the host directly, without opening a board: a name that the host cannot find would fail
// here.
TEST_F(BoardWndTest, TheHostFindsEverySoundTheBoardPlays) {
  for (const char* name : {"Choose.wav", "move.wav", "eat.wav", "check.wav"}) {
    EXPECT_EQ(m_GameHost.PlaySound(name, 0), S_OK) << name;
  }
}

// Switching the sounds off must not touch the game: the move is still made and recorded.
TEST_F(BoardWndTest, NoSoundWhenTheOwnerHasThemOff) {
  Open();
  m_Owner.sound = 0;
  Click(1, 7);
  Click(4, 7);
  EXPECT_TRUE(PlayedSounds().empty());
  EXPECT_EQ(Core().m_History.size(), 1u);
}

TEST_F(BoardWndTest, OnlyAReleaseClicksAndTheRightButtonDoesNothing) {
  Open();
  const POINT cannon = Centre(1, 7);
  platform::testing::MouseAt(m_Board->m_hWnd, cannon, WM_LBUTTONDOWN);
  EXPECT_FALSE(m_Board->HasSelection());
  // A press handled as an edit control would have taken the focus.
  EXPECT_NE(GetFocus(), m_Board->m_hWnd);  // the edit control's press never ran
  for (UINT m : {WM_RBUTTONDOWN, WM_RBUTTONUP})
    platform::testing::MouseAt(m_Board->m_hWnd, cannon, m);
  EXPECT_FALSE(m_Board->HasSelection());
  // The release alone selects: no press came directly before it, only the right button's messages.
  platform::testing::MouseAt(m_Board->m_hWnd, cannon, WM_LBUTTONUP);
  EXPECT_TRUE(m_Board->HasSelection());
  // Outside the grid and while locked nothing happens.
  m_Board->SetInputLock(1);
  Click(7, 7);
  // The locked click on the other cannon did not take the selection away from file 1.
  EXPECT_EQ(m_Board->SelectedFile(), 1);
  m_Board->SetInputLock(0);
  platform::testing::MouseClickAt(m_Board->m_hWnd, POINT{3, 3});
  EXPECT_EQ(m_Board->SelectedFile(), 1);
}

TEST_F(BoardWndTest, NothingCanBeSelectedOnceAKingIsTaken) {
  Open();
  // The red rook stands on (4, 8) with an open file up to the black king on (4, 0).
  SetupBoard(Core(), "4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1", 0);
  Click(4, 8);  // the rook takes the black king: the rules let a piece go there
  Click(4, 0);
  ASSERT_EQ(Core().m_History.size(), 1u);
  // Gives the turn back to red, so the refusal below cannot come from the wrong side being on
  // move. The piece clicked is red's own rook, now standing where the king was.
  Core().m_SideToMove = 0;
  Click(4, 0);
  EXPECT_FALSE(m_Board->HasSelection());
}

// Runs on the virtual clock, so the phases are exact and the test does not really wait.
TEST_F(BoardWndTest, TheSelectionBlinksEveryThreeHundredMilliseconds) {
  Open();
  Click(1, 7);
  // The phase right after the click, before the timer has fired.
  std::vector<int> phases{m_Board->BlinkShown()};
  for (int i = 0; i < 4; ++i) {
    platform::clock::Advance(300);
    phases.push_back(m_Board->BlinkShown());
  }
  // One step is drawn at once (the square empty), then every tick flips it.
  EXPECT_EQ(phases, (std::vector<int>{1, 0, 1, 0, 1}));
  Click(1, 7);  // deselect: the timer stops
  const int last = m_Board->BlinkShown();
  // Three periods of 300 ms: a timer still running would flip the phase an odd number of times and
  // end on the other value.
  platform::clock::Advance(900);
  EXPECT_EQ(m_Board->BlinkShown(), last);
}

// The two waits of the flash add up to 600 ms on the virtual clock. Switching the animation off or
// passing a replay flag must each remove them alone.
TEST_F(BoardWndTest, AnArrivingPieceFlashesOnlyWhenAnimating) {
  struct Case {
    const char* name;
    int animate, replay;
    uint64_t waited;
  } cases[] = {{"animating", 1, 0, 600}, {"animation off", 0, 0, 0}, {"a rebuild", 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1024, false, 0, kModePlaying);
    // The arriving move is black's, so black has to be on move.
    Core().m_SideToMove = 1;
    m_Board->SetAnimate(c.animate);
    const uint64_t before = platform::clock::NowMs();
    // The black cannon goes from (7, 2) to (4, 2); its code 9 is looked for on the target below.
    ASSERT_EQ(m_Board->ApplyRemoteMove(Core().At(7, 2), 7, 2, 4, 2, c.replay), 1);
    EXPECT_EQ(platform::clock::NowMs() - before, c.waited);
    EXPECT_EQ(Core().At(4, 2), 9);
    EXPECT_EQ(Core().At(7, 2), kEmpty);
  }
}

// The window passes arriving moves to the core, which must refuse them before anything changes.
TEST_F(BoardWndTest, BadArrivingMovesAreRefusedWithoutAChange) {
  Open(1024, false, 0, kModePlaying);
  Core().m_SideToMove = 1;
  const auto before = Core().m_Board;
  // Each call spoils one value of the good move of piece 9 from (7, 2) to (4, 2): file 9, then
  // rank 10, then piece 14, then file -1.
  EXPECT_EQ(m_Board->ApplyRemoteMove(9, 9, 2, 4, 2, 0), 0);
  EXPECT_EQ(m_Board->ApplyRemoteMove(9, 7, 2, 4, 10, 0), 0);
  EXPECT_EQ(m_Board->ApplyRemoteMove(14, 7, 2, 4, 2, 0), 0);
  EXPECT_EQ(m_Board->ApplyRemoteMove(9, -1, 2, 4, 2, 0), 0);
  EXPECT_EQ(Core().m_Board, before);
  EXPECT_TRUE(Core().m_History.empty());
  EXPECT_EQ(m_Board->TakeBack(), 0);  // nothing to take back
  m_Board->ShowCountdownDigit(3);     // no history: nothing drawn, no crash
}

TEST_F(BoardWndTest, TakeBackRestoresTheBytesAndTheSide) {
  Open();
  // A copy of all squares, so the comparison after the take-back also covers the captured horse.
  const auto start = Core().m_Board;
  Click(1, 7);
  Click(1, 0);  // the cannon takes the black horse
  ASSERT_EQ(Core().m_History.size(), 1u);
  // Emptied after the move, so the single entry expected below is the take-back's own.
  m_Owner.counters.clear();
  ASSERT_EQ(m_Board->TakeBack(), 1);
  EXPECT_EQ(Core().m_Board, start);
  EXPECT_EQ(Core().m_SideToMove, 0);
  EXPECT_TRUE(Core().m_History.empty());
  // Red is on move again and red is the own side, so the second value is 0.
  EXPECT_EQ(m_Owner.turns.back(), (std::vector<int>{1, 0, 0}));
  ASSERT_EQ(m_Owner.counters.size(), 1u);
  int ff, fr, tf, tr;
  // With the last move forgotten, a later redraw has no brackets to draw.
  EXPECT_FALSE(m_Board->LastMove(ff, fr, tf, tr));
}

TEST_F(BoardWndTest, TakeBackCountsThePliesSinceTheLastCaptureAsTheMovesDo) {
  Open();
  // 1. a capture, then four quiet plies; take the last one back.
  for (auto [from, to] :
       std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{{{1, 7}, {1, 0}},
                                                                        {{0, 0}, {1, 0}},
                                                                        {{7, 7}, {4, 7}},
                                                                        {{7, 2}, {4, 2}},
                                                                        {{0, 6}, {0, 5}},
                                                                        {{0, 3}, {0, 4}}}) {
    Click(from.first, from.second);
    Click(to.first, to.second);
  }
  ASSERT_EQ(Core().m_History.size(), 6u);
  // Copied by value, because the take-back adds another entry to the list.
  const auto afterMoves = m_Owner.counters.back();
  m_Board->TakeBack();
  const auto afterTakeBack = m_Owner.counters.back();
  // Six plies with captures at index 0 and 1 leave indexes 2 to 5, that is 4 quiet ones.
  EXPECT_EQ(afterMoves.value, 4);  // plies since the rook took back the cannon
  EXPECT_EQ(afterTakeBack.totalPlies, 5);
  EXPECT_EQ(afterTakeBack.value, 3);  // the same count, one ply fewer (not the 4 of all plies)
  // Kind 0 is the quiet count; five plies are too few for a run of checks to be looked at.
  EXPECT_EQ(afterTakeBack.kind, 0);
}

TEST_F(BoardWndTest, ReplayStepsAndACutFromTheStart) {
  Open();
  for (auto [from, to] : std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{
           {{7, 7}, {4, 7}}, {{7, 0}, {6, 2}}, {{4, 7}, {4, 3}}}) {
    Click(from.first, from.second);
    Click(to.first, to.second);
  }
  ASSERT_EQ(Core().m_History.size(), 3u);
  // The final position, against which the replay is compared after going all the way back and
  // forward.
  const auto end = Core().m_Board;
  m_Board->EnterReplay();
  EXPECT_EQ(m_Board->m_ReplayIndex, 2);
  ClearSounds();
  // ReplayBack returns 0 at index -1, which ends the loop after three steps.
  while (m_Board->ReplayBack()) {
  }
  EXPECT_EQ(m_Board->m_ReplayIndex, -1);
  EXPECT_TRUE(PlayedSounds().empty());  // stepping back is silent
  while (m_Board->ReplayForward()) {
  }
  EXPECT_EQ(Core().m_Board, end);
  // The third ply takes the pawn on (4, 3), hence the capture sound.
  EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"move.wav", "move.wav", "eat.wav"}));
  while (m_Board->ReplayBack()) {
  }
  // A click move at -1 removes every entry (a notice each) and starts the list anew.
  m_Owner.lines.clear();
  // Marks where the notices of the cut begin; those of the replay steps before it are left out.
  const size_t notices = m_Owner.notices.size();
  Core().m_SideToMove = 0;
  Click(1, 7);
  Click(4, 7);
  ASSERT_EQ(Core().m_History.size(), 1u);
  EXPECT_EQ(Core().m_History[0].fromFile, 1);
  // The new move is the only entry and also the last one shown.
  EXPECT_EQ(m_Board->m_ReplayIndex, 0);
  const std::vector<int> kinds(m_Owner.notices.begin() + static_cast<long>(notices),
                               m_Owner.notices.end());
  // One 2 for each of the three removed entries, then a 1 for the new move.
  EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 1}));
}

// A main window that keeps count of WM_CLOSE instead of closing.
class CloseRecorder : public CWnd {
 public:
  int closes = 0;

 protected:
  // Does not call the base class, so the window stays open and the test destroys it itself.
  void OnClose() { ++closes; }
  DECLARE_MESSAGE_MAP()
};
// The map is what brings WM_CLOSE to OnClose.
BEGIN_MESSAGE_MAP(CloseRecorder, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(BoardWndTest, AnArrivingCheckKeepsItsFlagAndItsReplaySoundsCheck) {
  Open(1024, false, 0, kModePlaying);
  // The black rook stands on (3, 8) and the red king on (4, 9). One step to (4, 8) puts the rook
  // right in front of the king.
  SetupBoard(Core(), "3k5/9/9/9/9/9/9/9/3r5/4K4 b - - 0 1", 0);
  m_Board->SetAnimate(0);
  // The black rook steps onto the red king's file: check.
  ASSERT_EQ(m_Board->ApplyRemoteMove(Core().At(3, 8), 3, 8, 4, 8, 0), 1);
  // The replay sound is chosen from this stored flag, so it must survive in the history.
  EXPECT_EQ(Core().m_History.back().check, 1);
  m_Board->EnterReplay();
  // Replay starts at the last entry, where a forward step would return 0; one step back makes room
  // for it.
  ASSERT_EQ(m_Board->ReplayBack(), 1);
  // Drops the sounds of the live arrival, so the one checked below is the replay's.
  ClearSounds();
  ASSERT_EQ(m_Board->ReplayForward(), 1);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"check.wav"});
}

struct StopCase {
  const char* name;
  int mode;
  // Link commands in the order they must be sent; other messages to the owner are not compared.
  std::vector<int> linkCmds;
  bool box;
  // True only for watching, where the main window is sent WM_CLOSE.
  bool closesMain;
};

TEST_F(BoardWndTest, StopOnDataErrorPerMode) {
  const StopCase cases[] = {
      {"free", kModeFree, {}, false, false},
      {"playing", kModePlaying, {26, 18}, true, false},
      {"watching", kModeWatching, {26}, true, true},
      {"game over", kModeGameOver, {}, true, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1024, false, 0, c.mode);
    m_Owner.sent.clear();
    // The main window counts what closes it.
    CloseRecorder main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // StopOnDataError finds the window to close through AfxGetMainWnd, so the recorder has to be
    // registered there.
    AfxSetMainWnd(&main);
    // Stands in for the player at the message box and records it, as nobody is there to close it.
    platform::testing::MessageBoxScript boxes;
    const std::string text = "bad comeback";
    // The length includes the closing zero: 12 characters give 13 bytes, and the sent data must
    // have the same size.
    m_Board->StopOnDataError(text.c_str(), static_cast<int>(text.size() + 1));
    // Unregistered before the local window goes out of scope, so no pointer to it stays behind.
    AfxSetMainWnd(nullptr);
    std::vector<int> links;
    for (const auto& s : m_Owner.sent) {
      if (s.link) links.push_back(s.cmd);
    }
    EXPECT_EQ(links, c.linkCmds);
    if (!m_Owner.sent.empty() && c.mode == kModePlaying) {
      EXPECT_EQ(m_Owner.sent[0].data.size(), text.size() + 1);
      EXPECT_EQ(m_Owner.sent[1].data, std::vector<uint8_t>{10});
    }
    const auto shown = boxes.Shown();
    EXPECT_EQ(shown.size(), c.box ? 1u : 0u);
    if (c.box) {
      // The box text is GBK in the program and UTF-8 in this source, so it is converted before
      // comparing.
      EXPECT_EQ(shown[0].text, platform::text::Utf8ToGbk("数据出错，棋局不能继续。"));
      for (int f = 0; f < 9; ++f) {
        for (int r = 0; r < 10; ++r) EXPECT_EQ(Core().At(f, r), kEmpty);  // emptied first
      }
    }
    EXPECT_EQ(main.closes, c.closesMain ? 1 : 0);
    // The record is offered once in every mode, free play included, with an empty name.
    EXPECT_EQ(m_Board->prompts, std::vector<std::string>{""});
    main.DestroyWindow();
  }
}

TEST_F(BoardWndTest, TheEndOfAGameOffersTheRecord) {
  Open();
  // The test board notes the names it is asked to save in `prompts`, so the name can be checked
  // here.
  m_Board->FinishGame("张三vs李四");
  EXPECT_EQ(m_Board->prompts, std::vector<std::string>{"张三vs李四"});
}

TEST_F(BoardWndTest, TheRulesBoxesAreMessageBoxesOnTheBoard) {
  Open();
  // The red rook between the kings: moving it off the file would open it.
  SetupBoard(Core(), "4k4/9/9/9/9/4R4/9/9/9/4K4 w - - 0 1", 0);
  platform::testing::MessageBoxScript boxes;
  // Selects the rook on (4, 5); the next click would take it off the file that both kings stand
  // on.
  Click(4, 5);
  Click(3, 5);
  EXPECT_EQ(Core().m_History.size(), 0u);
  const auto shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, platform::text::Utf8ToGbk("不能走这步,否则就输了"));
  EXPECT_EQ(shown[0].caption, platform::text::Utf8ToGbk("注意"));
  // The mask keeps the icon bits of the type and leaves the buttons out.
  EXPECT_EQ(shown[0].type & 0xF0u, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(shown[0].owner, m_Board->m_hWnd);
}

TEST_F(BoardWndTest, TheDrawQuestionIsTheRequestDialogOnTheBoard) {
  Open();
  // Both answers are tried: agreeing must return 1 and refusing 0.
  for (int answer : {1, 0}) {
    platform::testing::ModalScript script;
    script.ClickButton(tolvic::dialog_ids::kRequestDlg, answer
                                                            ? tolvic::dialog_ids::kRequestAgree
                                                            : tolvic::dialog_ids::kRequestRefuse);
    EXPECT_EQ(m_Board->AskRequest(
                  platform::text::Utf8ToGbk("如果走这步则双方长不变判和，真的要这样走吗？")),
              answer);
  }
  platform::testing::ModalScript none;  // left alone: the countdown refuses
  EXPECT_EQ(m_Board->AskRequest("?"), 0);
}

struct GeometryCase {
  int width;
  bool oldBoard;
  // Board picture first, then the origin, then the cell and piece sizes.
  BoardGeometry expected;
};

// The rows sit on both sides of the limit: 899 still gives the 40-pixel cells, 900 the large ones.
// The style then picks the board picture and, on large screens, 48 or 51 pixels.
TEST_F(BoardWndTest, GeometryByTheMaximisedWidthAndTheStyle) {
  const GeometryCase cases[] = {
      {899, true, {259, 14, 17, 40, 40, 40, 40}},  {899, false, {493, 12, 16, 40, 40, 40, 40}},
      {900, true, {261, 9, 9, 48, 48, 48, 48}},    {900, false, {487, 10, 12, 51, 51, 51, 51}},
      {999, false, {487, 10, 12, 51, 51, 51, 51}}, {1280, true, {261, 9, 9, 48, 48, 48, 48}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.oldBoard ? " old" : " new"));
    Open(c.width, c.oldBoard);
    const BoardGeometry& g = m_Board->Geometry();
    EXPECT_EQ(g.boardBitmap, c.expected.boardBitmap);
    EXPECT_EQ(g.originX, c.expected.originX);
    EXPECT_EQ(g.originY, c.expected.originY);
    EXPECT_EQ(g.cellWidth, c.expected.cellWidth);
    EXPECT_EQ(g.pieceWidth, c.expected.pieceWidth);
    // A click at a cell's centre is that cell: the red horse on the right.
    Click(7, 9);
    // Ties the geometry to the hit test: a wrong origin or cell size would move the click to
    // another square or miss the horse.
    EXPECT_EQ(m_Board->SelectedFile(), 7);
    EXPECT_EQ(m_Board->SelectedRank(), 9);
  }
  // A style change keeps the game.
  Open(1024, false);
  Click(1, 7);
  Click(4, 7);
  // The last argument 1 asks for the old style, so the large board's picture changes to 261 while
  // the move made above stays in the history.
  m_Board->ChangeBitmaps(m_Red, m_Black, 488, 542, 1);
  EXPECT_EQ(m_Board->Geometry().boardBitmap, 261);
  EXPECT_EQ(Core().m_History.size(), 1u);
}

}  // namespace
