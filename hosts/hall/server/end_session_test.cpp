// The Kerrow25 end with raw clients of both builds: joining and the host's messages, the
// time-rule negotiation (dravo-hall), moves relayed with used times and check, refused moves
// set right, the draw and undo exchanges, results, a watcher joining late (the moves in chunks
// of 50), and bad frames that drop their connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/server/join_message.h"
#include "hosts/hall/server/testing/end_table.h"

namespace kerrow25::server::testing {
namespace {

using Lines = std::vector<std::string>;

// The whole line must match, so a changed number in a message fails the test just as a missing
// message does.
bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// Each TEST_P below runs once per build; Hall() picks the expectations where the two builds'
// messages differ.
class EndSession : public ::testing::TestWithParam<Build> {
 protected:
  bool Hall() const { return GetParam() == Build::Hall; }
};

// The exact lists rely on Lines giving only what came since the last call for that client: red's
// second list holds black's arrival and nothing of red's own join.
TEST_P(EndSession, JoiningTellsTheTableAndTheOwnSeat) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  EXPECT_EQ(t.Lines(red), (Lines{"HOST_MSG_ROOM", "HOST_MSG_SELF seat 1 watcher 0", "HOST_MSG_ENTER seat 1 \"red\" ready 0"}));
  // With seat 1 taken, the wish for any seat ends in seat 2. The newcomer hears of the players
  // already there before its own seat.
  const auto black = t.Join(kSeatAny, 1002, "black");
  EXPECT_EQ(t.Lines(black), (Lines{"HOST_MSG_ROOM", "HOST_MSG_ENTER seat 1 \"red\" ready 0",
                                   "HOST_MSG_SELF seat 2 watcher 0", "HOST_MSG_ENTER seat 2 \"black\" ready 0"}));
  EXPECT_EQ(t.Lines(red), (Lines{"HOST_MSG_ENTER seat 2 \"black\" ready 0"}));
  // A watcher is told seat 1 too, because it sees the table from red's side; only the watcher flag
  // sets it apart from red.
  const auto watcher = t.Join(kSeatWatch, 1003, "watcher");
  EXPECT_TRUE(Has(t.Lines(watcher), "HOST_MSG_SELF seat 1 watcher 1"));
  t.Ready(red);
  // The exact list also shows that the watcher's arrival is not announced to the players, since
  // black has read nothing since its own join.
  EXPECT_EQ(t.Lines(black), (Lines{"HOST_MSG_READY seat 1 1"}));
  // A taken seat is refused: the connection ends.
  const auto late = t.Join(kSeatRed, 1004, "late");
  EXPECT_TRUE(t.Closed(late));
}

TEST_P(EndSession, AGameBeginsOnceTheRulesAreAgreed) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  const auto black = t.Join(kSeatBlack, 1002, "black");
  // Reading and discarding the lines here keeps the join messages out of the lists compared below.
  t.Lines(red), t.Lines(black);
  t.Ready(red);
  t.Ready(black);
  // Pellum has no negotiation, so the game is on at once. Its GAMEBEGIN names black's seat, 2,
  // where hall's names red's, 1; the times are the default rule in seconds.
  if (!Hall()) {
    EXPECT_TRUE(Has(t.Lines(red), "GAMEBEGIN seat 2 step 180 game 1200"));
    return;
  }
  const Lines start = t.Lines(red);
  EXPECT_TRUE(Has(start, "GAMEBEGIN seat 1 step 180 game 600 read 15"));
  EXPECT_TRUE(Has(start, "S_SETTIME_RED 600 180 15"));
  EXPECT_TRUE(Has(t.Lines(black), "S_SETTIME_RED 600 180 15"));
  // Red proposes 5:00 / 1:00 / 0:20; both hear it; black agrees; play starts on it.
  Bytes proposal(21, 0);
  // The frame is built by hand: byte 0 is the length, byte 2 the main type shifted past the two
  // low bits, byte 3 the sub id and byte 16 the flag that goes with a real proposal.
  proposal[0] = 21, proposal[2] = 20 << 2, proposal[3] = sub::C_SETTIME, proposal[16] = 1;
  // The times are little-endian at 4, 8 and 12: 300 becomes 44 and 1, since 44 + 1 * 256 = 300.
  proposal[4] = 300 & 0xFF, proposal[5] = 300 >> 8, proposal[8] = 60, proposal[12] = 20;
  t.Send(red, proposal);
  EXPECT_EQ(t.Lines(red), (Lines{"C_SETTIME_BLACK 300 60 20"}));
  EXPECT_EQ(t.Lines(black), (Lines{"C_SETTIME_BLACK 300 60 20"}));
  t.Send(black, Bytes{5, 0, 20 << 2, sub::C_SETTIME_ANSWER, 1});
  // The agreed rule replaces the default one: 300, 60 and 20 instead of 600, 180 and 15.
  EXPECT_EQ(t.Lines(red), (Lines{"S_GAMEBEGINREAL seat 1 step 60 game 300 read 20"}));
  t.Move(red, "h2e2");
  // Files count from a = 0 and rows from the top, y = 9 - rank, so h2e2 is 7,7 to 4,7. The test
  // table charges two seconds for a move, hence used 2 0.
  EXPECT_TRUE(Has(t.Lines(black), "USER_PLAYCHESS 7,7-4,7 used 2 0 check 0"));
}

TEST_P(EndSession, ARefusalOrACancelDismissesTheGame) {
  if (!Hall()) GTEST_SKIP() << "dravo-pellum has no negotiation";
  // Both ways out of the negotiation must look the same to the clients: a proposal answered with
  // 0, and a proposal of zeros.
  for (bool cancel : {false, true}) {
    EndTable t(GetParam());
    const auto red = t.Join(kSeatRed, 1001, "red");
    const auto black = t.Join(kSeatBlack, 1002, "black");
    t.Ready(red);
    t.Ready(black);
    t.Lines(red), t.Lines(black);
    if (cancel) {
      // Flag and times all stay zero, which GameMessage takes as a cancel and not as a proposal of
      // no time.
      Bytes zeros(21, 0);
      zeros[0] = 21, zeros[2] = 20 << 2, zeros[3] = sub::C_SETTIME;
      t.Send(red, zeros);
    } else {
      Bytes proposal(21, 0);
      proposal[0] = 21, proposal[2] = 20 << 2, proposal[3] = sub::C_SETTIME, proposal[16] = 1;
      proposal[4] = 60, proposal[8] = 30, proposal[12] = 10;
      t.Send(red, proposal);
      t.Send(black, Bytes{5, 0, 20 << 2, sub::C_SETTIME_ANSWER, 0});
    }
    for (auto c : {red, black}) {
      const Lines lines = t.Lines(c);
      EXPECT_TRUE(Has(lines, "S_SETTIMEDISMISS")) << cancel;
      // Searching from position 0 makes rfind a prefix test, so GAMEEND20 is ruled out along with
      // GAMEEND: a game that never began has no result.
      EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("GAMEEND", 0) == 0; }));
    }
    EXPECT_FALSE(t.core.FindTable(1)->Running());
  }
}

TEST_P(EndSession, MovesAreRelayedWithCheckAndARefusedMoveIsSetRight) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  const auto black = t.Join(kSeatBlack, 1002, "black");
  t.StartGame(red, black);
  t.Move(red, "h2e2");   // the central cannon: two pawns between it and the king
  t.Move(black, "h9g7");
  t.Move(red, "e3e1");   // red's pawn goes behind it (the end judges no rules): one screen, check
  const Lines seen = t.Lines(black);
  // Black sees red's two moves and not its own. The count is asserted first so that the indexing
  // below stays in range.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], Hall() ? "USER_PLAYCHESS 7,7-4,7 used 2 0 check 0" : "USER_PLAYCHESS 7,7-4,7");
  // Two red moves and one black move at two seconds each give 4 and 2. Pellum's message carries
  // neither the times nor the check flag.
  EXPECT_EQ(seen[1], Hall() ? "USER_PLAYCHESS 4,6-4,8 used 4 2 check 1" : "USER_PLAYCHESS 4,6-4,8");
  EXPECT_TRUE(t.Lines(red).size() == 1);  // black's move only: the mover hears nothing of its own
  // Red moves again out of turn: refused, and red's board is set right (the game so far).
  t.Move(red, "b2b9");
  const Lines resync = t.Lines(red);
  ASSERT_GE(resync.size(), 2u);
  EXPECT_EQ(resync[0].rfind("GAMEINFO", 0), 0u);
  // The game so far has three half-moves; the refused one must not be among them, and black must
  // hear nothing of it.
  EXPECT_EQ(resync[1], "GAMEDATA 3");
  EXPECT_TRUE(t.Lines(black).empty());
}

TEST_P(EndSession, DrawAndUndoExchanges) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  const auto black = t.Join(kSeatBlack, 1002, "black");
  t.StartGame(red, black);
  t.Move(red, "h2e2");
  t.Move(black, "h9g7");
  t.Lines(red), t.Lines(black);
  // Red asks to take back: black agrees; two half-moves go back at both.
  t.Game(red, sub::UNDO_REQUEST);
  // The request reaches the opponent under its own id, 48; the agreement comes back to red as 50,
  // ahead of the undo that both sides get.
  EXPECT_EQ(t.Lines(black).back(), "sub 48");
  t.Game(black, sub::UNDO_REQUEST + 2);
  const std::string undone = Hall() ? "Dravo_S_HQ check 0" : "DRAVO_MSG_UNDO";
  EXPECT_EQ(t.Lines(red), (Lines{"sub 50", undone}));
  EXPECT_EQ(t.Lines(black), (Lines{undone}));
  // Two half-moves were played and an undo takes back two, so the core's game is empty again.
  EXPECT_EQ(t.core.FindTable(1)->game->moves.size(), 0u);
  // A draw offer refused, then one agreed.
  t.Game(red, sub::DRAW_REQUEST);
  t.Game(black, sub::DRAW_REQUEST + 1);
  EXPECT_EQ(t.Lines(red), (Lines{"sub 33"}));
  t.Game(black, sub::DRAW_REQUEST);
  t.Lines(black);
  t.Game(red, sub::DRAW_REQUEST + 2);
  const Lines end = t.Lines(red);
  if (Hall()) {
    EXPECT_TRUE(Has(end, "GAMEEND20 0 kind 0 scores 1000 1000"));
  }
  // An agreed draw is kind 0 with no winning seat, and the scores stay at their starting 1000.
  EXPECT_TRUE(Has(end, "GAMEEND 0 kind 0 values 1000 1000"));
}

TEST_P(EndSession, AResignationEndsTheGameForEveryone) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  const auto black = t.Join(kSeatBlack, 1002, "black");
  const auto watcher = t.Join(kSeatWatch, 1003, "watcher");
  t.StartGame(red, black);
  t.Lines(watcher);
  t.Game(black, sub::C_GIVEUP);
  for (auto c : {red, black, watcher}) {
    const Lines lines = t.Lines(c);
    // The first 2 is the seat that resigned, the second the kind. Seat 1 gains ten points on the
    // starting 1000 and seat 2 loses ten.
    const auto end = std::find(lines.begin(), lines.end(), "GAMEEND 2 kind 2 values 1010 990");
    ASSERT_NE(end, lines.end());
    if (Hall()) {
      // Without this check, end - 1 would step before the start of the list when the round's
      // result is missing.
      ASSERT_NE(end, lines.begin());
      EXPECT_EQ(*(end - 1), "GAMEEND20 2 kind 2 scores 1010 990");  // the round's result first
    }
  }
}

TEST_P(EndSession, AWatcherJoiningLateGetsTheGameInChunks) {
  EndTable t(GetParam());
  const auto red = t.Join(kSeatRed, 1001, "red");
  const auto black = t.Join(kSeatBlack, 1002, "black");
  t.StartGame(red, black);
  // 120 half-moves: the knights out and back.
  const char* cycle[4] = {"b0c2", "b9c7", "c2b0", "c7b9"};
  // Four half-moves bring the knights home, so thirty rounds make 120 legal-looking moves without
  // a capture.
  for (int i = 0; i < 120; ++i) t.Move(i % 2 == 0 ? red : black, cycle[i % 4]);
  const auto watcher = t.Join(kSeatWatch, 1003, "watcher");
  Lines chunks;
  for (const std::string& l : t.Lines(watcher)) {
    if (l.rfind("GAMEDATA", 0) == 0 || l.rfind("GAMEINFO", 0) == 0) chunks.push_back(l);
  }
  // Sixty moves a side at two seconds each give used 120 120 in hall, and red is to move after an
  // even count. Pellum is told the time left for a step instead.
  const std::string info = Hall() ? "GAMEINFO seat 1 used 120 120 side 0 state 4" : "GAMEINFO seat 2 step left 180 180";
  EXPECT_EQ(chunks, (Lines{info, "GAMEDATA 50", "GAMEDATA 50", "GAMEDATA 20"}));
}

TEST_P(EndSession, ABadFrameDropsOnlyItsConnection) {
  // Each frame breaks one rule and takes the build's own main type where that is not the point, so
  // it is not dropped for another reason.
  struct Case {
    const char* what;
    Bytes frame;
  } cases[] = {
      {"shorter than a header", {3, 0, 20 << 2}},
      {"a size word that is not the frame's length", {9, 0, static_cast<uint8_t>(MainType(GetParam()) << 2), 16, 0, 0, 0, 0}},
      {"the other build's main type", {8, 0, static_cast<uint8_t>((Hall() ? 19 : 20) << 2), 16, 0, 9, 0, 8}},
      {"a server's message", {4, 0, static_cast<uint8_t>(MainType(GetParam()) << 2), sub::GAMEINFO}},
      {"a move of nine bytes", {9, 0, static_cast<uint8_t>(MainType(GetParam()) << 2), 16, 0, 9, 0, 8, 0}},
      {"a host message no client sends", kerrow25::EncodeHostMessage(kerrow25::HostSelf{1, false})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A dropped player ends the game, so each case needs a table of its own.
    EndTable t(GetParam());
    const auto red = t.Join(kSeatRed, 1001, "red");
    const auto black = t.Join(kSeatBlack, 1002, "black");
    t.StartGame(red, black);
    t.Send(black, c.frame);
    EXPECT_TRUE(t.Closed(black));
    // The player who stays wins: black left.
    const Lines lines = t.Lines(red);
    // Parameter 2 with kind 1 says that seat 2 left; the player who stays gets the ten points.
    EXPECT_TRUE(Has(lines, "GAMEEND 2 kind 1 values 1010 990")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(t.Closed(red));
    EXPECT_TRUE(std::any_of(t.log.begin(), t.log.end(), [](const std::string& l) { return l.find("bad frame") != std::string::npos; }));
  }
  // Before the join, too.
  EndTable t(GetParam());
  const auto stranger = t.Connect();
  // The frame is a well-formed move, but a session that has not joined hands whatever comes first
  // to DecodeJoin, which wants 45 bytes.
  t.Send(stranger, Bytes{8, 0, 20 << 2, 16, 0, 9, 0, 8});
  EXPECT_TRUE(t.Closed(stranger));
}

INSTANTIATE_TEST_SUITE_P(Builds, EndSession, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(i.param == Build::Hall ? "hall" : "pellum"); });

}  // namespace
}  // namespace kerrow25::server::testing
