// The scripted server speaks in the table server's order and its messages read back whole
// with the client's own readers; the .mxq reader refuses what is not a record.
#include "kv2/client/testing/scripted_server.h"

#include <gtest/gtest.h>

#include "kv2/client/testing/mxq_reader.h"
#include "platform/testing/reset.h"

namespace {

using kv2::testing::QueuedGameMessage;
using kv2::testing::RecordingGameServices;
using kv2::testing::ScriptedKv2Server;

// Reduces messages to their types in order, so a whole exchange can be compared in one
// expectation.
std::vector<uint32_t> SubTypes(const std::vector<QueuedGameMessage>& messages) {
  std::vector<uint32_t> out;
  for (const auto& m : messages) out.push_back(m.subType);
  return out;
}

// The client's 308 as SendMove writes it.
void ClientMove(RecordingGameServices& services, const CBoardModel& board, int fr, int fc, int tr,
                int tc) {
  // The cells come from the server's board, so they match what it holds. The hook answers inside
  // SendGameLogic, so server.sent already has the reply when this returns.
  CGameMsgBuffer buffer;
  buffer.WriteCell(board.Cell(fr, fc)).WriteCell(board.Cell(tr, tc));
  services.SendGameLogic(MSG_MOVE, buffer.Data(), buffer.Size());
}

class ScriptedServerTest : public ::testing::Test {
 protected:
  // The tests move the thread's clock forward by hand, so each one starts from reset platform
  // state.
  void SetUp() override { platform::testing::ResetThisThread(); }
  RecordingGameServices services;
};

// Walks one game from start to end: two opening messages, two for each accepted move and one for
// the end. Time moves only through the explicit advances, which makes the clock values exact.
TEST_F(ScriptedServerTest, SpeaksInTheTableServersOrder) {
  ScriptedKv2Server server(services, SIDE_RED);
  server.StartGame();
  EXPECT_EQ(SubTypes(server.sent), (std::vector<uint32_t>{MSG_GAME_START, MSG_TIME_RULE}));
  const auto start = ExtractGameMessage(server.sent[0].payload.data(),
                                        static_cast<int>(server.sent[0].payload.size()),
                                        ReadMsgGameStart);
  EXPECT_EQ(start.firstSide, SIDE_RED);
  EXPECT_EQ(start.ownSide, SIDE_RED);
  EXPECT_EQ(start.gameTime, 1200.0f);

  // Red thinks for 5 s, so its game clock in the echo is 1200 - 5 = 1195 while black's stays at
  // 1200.
  platform::clock::AdvanceWithoutDispatch(5000);
  ClientMove(services, server.Board(), 7, 7, 7, 4);  // 炮二平五
  ASSERT_EQ(SubTypes(server.sent), (std::vector<uint32_t>{MSG_GAME_START, MSG_TIME_RULE,
                                                          MSG_MOVE_NOTIFY, MSG_TIME_RULE}));
  const auto echo = ExtractGameMessage(server.sent[2].payload.data(),
                                       static_cast<int>(server.sent[2].payload.size()),
                                       ReadMsgMoveNotify);
  EXPECT_EQ(echo.side, SIDE_RED);
  EXPECT_EQ(echo.from, (BoardCell{7, 7, SIDE_RED, PIECE_CANNON}));
  // The target is still empty here because the echo describes the board before the move.
  EXPECT_EQ(echo.to, (BoardCell{7, 4, SIDE_NONE, PIECE_NONE}));
  EXPECT_FLOAT_EQ(echo.clocks[CLOCK_GAME + SIDE_RED], 1195.0f);
  EXPECT_FLOAT_EQ(echo.clocks[CLOCK_GAME + SIDE_BLACK], 1200.0f);
  EXPECT_EQ(server.SideToMove(), SIDE_BLACK);

  platform::clock::AdvanceWithoutDispatch(3000);
  const auto turn = server.Clocks();
  // Black is 3 s into its turn, and Clocks counts that without a move being made: 60 - 3 = 57.
  EXPECT_FLOAT_EQ(turn.clocks[CLOCK_STEP + SIDE_BLACK], 57.0f);
  ASSERT_TRUE(server.PlayOpponentMove(0, 7, 2, 6));  // 马8进7
  EXPECT_EQ(SubTypes(server.sent).size(), 6u);
  EXPECT_EQ(server.sent[4].subType, MSG_MOVE_NOTIFY);
  EXPECT_EQ(server.sent[5].subType, MSG_TIME_RULE);

  server.EndGame(1, 12, -12);
  const auto over = ExtractGameMessage(server.sent.back().payload.data(),
                                       static_cast<int>(server.sent.back().payload.size()),
                                       ReadMsgGameOver);
  EXPECT_EQ(over.resultType, 1);
  EXPECT_EQ(over.redValue, 12);
  EXPECT_EQ(over.blackValue, -12);
  // Nothing here calls ProcessGameMessage, so all seven messages are still queued.
  EXPECT_EQ(services.QueuedMessages(), server.sent.size());
}

// The client plays black, so red, the scripted side, has to move before a refusal can bring a time
// rule.
TEST_F(ScriptedServerTest, RefusedMovesUnlockOnlyTheSideToMove) {
  ScriptedKv2Server server(services, SIDE_BLACK);
  server.StartGame();
  struct Case {
    const char* what;
    int fr, fc, tr, tc;
    // Kept per case so that a failure shows which refusal sent the wrong number of messages.
    size_t added;  // messages added: a 307 only when it was the client's turn
  };
  // Black's own move before red has moved: out of turn, nothing is sent.
  ClientMove(services, server.Board(), 0, 7, 2, 6);
  // Still just the two opening messages, though the refused list has gained its first entry.
  EXPECT_EQ(server.sent.size(), 2u);
  ASSERT_TRUE(server.PlayOpponentMove(7, 7, 7, 4));
  // The first case runs the corner rook into its own pawn on row 3, the second starts from red's
  // corner, and the third aims at row 10 when the rows end at 9.
  for (const Case& c : {Case{"against the rules", 0, 0, 5, 0, 1}, Case{"not a black piece", 9, 0, 8, 0, 1},
                        Case{"off the board", 0, 0, 10, 0, 1}}) {
    SCOPED_TRACE(c.what);
    const size_t before = server.sent.size();
    CGameMsgBuffer buffer;
    // Each case claims a black piece whatever stands on the square; the server ignores the claim
    // and goes by its own board.
    buffer.WriteCell({static_cast<int8_t>(c.fr), static_cast<int8_t>(c.fc), SIDE_BLACK, 2})
        .WriteCell({static_cast<int8_t>(c.tr), static_cast<int8_t>(c.tc), 0, 0});
    services.SendGameLogic(MSG_MOVE, buffer.Data(), buffer.Size());
    ASSERT_EQ(server.sent.size(), before + c.added);
    EXPECT_EQ(server.sent.back().subType, MSG_TIME_RULE);
  }
  // One out of turn plus the three cases. Refusals do not pass the turn, so black is still to move
  // and red's next move fails.
  EXPECT_EQ(server.refused.size(), 4u);
  EXPECT_FALSE(server.PlayOpponentMove(9, 1, 7, 2)) << "red moved already";
}

// Reading has two stages: ParseMxqText checks the sections and key lines, then ReadMxqGame checks
// that they describe a game. Each case states the outcome of both.
TEST(MxqReader, RefusesWhatIsNotARecord) {
  struct Case {
    const char* what;
    std::string text;
    bool parses;
    bool reads;
  };
  // Everything a record needs up to STEPS, so a case adds only the part it tests.
  const std::string head =
      "[DATA]\r\nDATE=d\r\nFIRST=1\r\nSELF=1\r\nRed_Name=a\r\nRed_Rank=\r\nRed_Img=\r\n"
      "Red_Score=\r\nBlack_Name=b\r\nBlack_Rank=\r\nBlack_Img=\r\nBlack_Score=\r\nRESULT=0\r\n"
      "RESULT_RED=0\r\nRESULT_BLACK=0\r\nGAME_TIME=600\r\nSTEP_TIME=60\r\nLIMIT_TIME=30\r\n";
  // The last case repeats RESULT, which head already holds: the text parses, but the game is
  // refused.
  const Case cases[] = {
      {"a whole record", head + "STEPS=1\r\nStep_1=7,7,7,4\r\nData_1=1,6,0,0\r\nTime_1=3\r\n",
       true, true},
      {"LF line ends", "[DATA]\nSTEPS=0\n", true, false},
      {"a key before any section", "STEPS=0\r\n[DATA]\r\n", false, false},
      {"an unclosed section", "[DATA\r\n", false, false},
      {"a line without '='", "[DATA]\r\nSTEPS\r\n", false, false},
      {"no DATA", "[TEXT]\r\n1=x\r\n", true, false},
      {"STEPS not a number", head + "STEPS=x\r\n", true, false},
      {"STEPS negative", head + "STEPS=-1\r\n", true, false},
      {"STEPS beyond its moves", head + "STEPS=2\r\nStep_1=7,7,7,4\r\nData_1=1,6,0,0\r\nTime_1=3\r\n",
       true, false},
      {"three numbers for a step", head + "STEPS=1\r\nStep_1=7,7,7\r\nData_1=1,6,0,0\r\nTime_1=3\r\n",
       true, false},
      {"five numbers for a step",
       head + "STEPS=1\r\nStep_1=7,7,7,4,1\r\nData_1=1,6,0,0\r\nTime_1=3\r\n", true, false},
      {"RESULT twice", head + "RESULT=2\r\nSTEPS=0\r\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto file = kv2::testing::ParseMxqText(c.text, &error);
    ASSERT_EQ(file.has_value(), c.parses) << error;
    // A text that fails to parse has nothing to read, so its reads value is not checked.
    if (!file) continue;
    auto game = kv2::testing::ReadMxqGame(*file, &error);
    EXPECT_EQ(game.has_value(), c.reads) << error;
    if (game) {
      // Only the whole record gets here; 4 is the last number of its Step_1=7,7,7,4.
      EXPECT_EQ(game->moves.at(0).step[3], 4);
    }
  }
}

}  // namespace
