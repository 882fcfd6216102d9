/*
 * Drives the module through ModuleHarness, which feeds it encoded messages and collects its
 * notifications, error reports and sent bytes. Most tests loop over a table of rows or over both
 * flavours and build a fresh harness each time, so no state leaks between cases. Refusal tests
 * compare a snapshot from before the bad message with one from after it, to show that nothing was
 * applied in part. TakeNotes() empties the list of notes, so a test that starts from a running
 * game drops the setup's notes before it feeds the message it is about.
 */
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hallclient/Common/Dravo_GameModule/module_harness.h"

namespace {

using namespace hallclient;
using hallclient::testing::ModuleHarness;
using hallclient::testing::Note;
using hallclient::testing::TakeSnapshot;

// Tests of behaviour the two builds share loop over this list and branch on IsHall() where the
// results differ.
const Flavour* const kBoth[] = {&kHallFlavour, &kPellumFlavour};

// Request boxes get GBK text, while the literals in this file are UTF-8, so the text is converted
// before it is compared.
std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

// A game in progress after red's 炮二平五 and black's 马８进７.
void PlayOpening(ModuleHarness& h) {
  // A failed ASSERT leaves this helper only; the calling test carries on.
  ASSERT_EQ(h.Feed(h.Begin()), 0);
  ASSERT_EQ(h.Feed(h.Move(7, 7, 4, 7)), 0);
  ASSERT_EQ(h.Feed(h.Move(7, 0, 6, 2)), 0);
  // Drops the notes of the setup. The caller starts with two moves on the list, red to move and no
  // notes.
  h.TakeNotes();
}

// A valid message of every sub id the build knows, then the same bytes one short and one
// long, and with a header that disagrees with the delivered length.
TEST(GameModuleDispatch, EveryKnownMessageIsTakenAtItsSizeOnly) {
  for (const Flavour* f : kBoth) {
    for (const auto& info : f->serverMessages) {
      SCOPED_TRACE(std::string(f->name) + " " + info.name);
      // The module needs a running game here, so that a refused message would have a position,
      // clocks and notation to damage.
      ModuleHarness h(*f);
      PlayOpening(h);
      MessageWriter w = h.Msg(info.sub);
      w.U8(4, 1);  // a seat, where the message has one
      const std::vector<uint8_t> good = w.Data();
      const auto before = TakeSnapshot(h.module);
      const std::string text =
          std::string("Dravo_GameModule::HandleMessage() Invalid data size(") + info.name + ")!";
      // Three bytes hold no sub id: such a fragment cannot be named.
      const std::string shortText =
          info.size == 4 ? "Dravo_GameModule::HandleMessage() Invalid data size(?)!" : text;

      std::vector<uint8_t> shortMsg(good.begin(), good.end() - 1);
      // The first byte is the low byte of the size in the header. Rewriting it makes header and
      // delivered length agree, so only the size in the table can cause the refusal.
      shortMsg[0] = static_cast<uint8_t>(shortMsg.size());
      std::vector<uint8_t> longMsg = good;
      longMsg.push_back(0);
      longMsg[0] = static_cast<uint8_t>(longMsg.size());
      std::vector<uint8_t> lyingHeader = good;
      lyingHeader.push_back(0);  // header says the right size, one byte more delivered
      for (const auto* bad : {&shortMsg, &longMsg, &lyingHeader}) {
        EXPECT_EQ(h.Feed(*bad), E_FAIL_CODE);
      }
      // All three refusals must leave the module exactly as it was, without a single notification.
      EXPECT_EQ(TakeSnapshot(h.module), before);
      EXPECT_TRUE(h.TakeNotes().empty());
      ASSERT_EQ(h.reports.size(), 3u);
      for (const auto& r : h.reports) {
        // Reports come in the order of feeding, so the first belongs to the short message. For a
        // four-byte message that one has lost its sub id and carries "?" instead of a name.
        EXPECT_EQ(r.text, &r == &h.reports[0] ? shortText : text);
        EXPECT_EQ(r.code, E_FAIL_CODE);
        // dravo-hall reports through the host's error value with the message's context,
        // dravo-pellum through VRet.
        EXPECT_EQ(r.channel,
                  f->IsHall() ? kerrow25::ReportChannel::HostError : kerrow25::ReportChannel::VRet);
        // VRet takes no context, so the harness records 0 for it.
        EXPECT_EQ(r.context, f->IsHall() ? ModuleHarness::kContext : 0u);
      }
      // The correct message goes to the same module, which shows that the refusals did not leave
      // it stuck.
      EXPECT_EQ(h.Feed(good), 0) << "the right size is taken";
    }
  }
}

// Two ways out of the module's own table: another main type goes to the host without a report, and
// an unknown sub id under the right main type is reported once.
TEST(GameModuleDispatch, OtherMainTypesGoToTheHostAndUnknownSubsAreReported) {
  for (const Flavour* f : kBoth) {
    SCOPED_TRACE(f->name);
    ModuleHarness h(*f);
    int foreign = 0;
    h.module.SetForeignHandler([&](const uint8_t*, uint32_t) {
      ++foreign;
      return 0;
    });
    // Each build is fed the other's game begin, at the size the other build gives it, so only the
    // main type can turn it away.
    const Flavour& other = f->IsHall() ? kPellumFlavour : kHallFlavour;
    // The other build's game begin is not a game message here.
    MessageWriter w(other.mainType, DRAVO_MSG_GAMEBEGIN,
                    other.FindServerMessage(DRAVO_MSG_GAMEBEGIN)->size);
    EXPECT_EQ(h.Feed(w.U8(4, 1).Data()), 0);
    EXPECT_EQ(foreign, 1);
    EXPECT_FALSE(h.module.IsPlaying());

    // 99 is neither in the message table nor an id of the draw or undo exchange, so both request
    // handlers decline it.
    EXPECT_EQ(h.Feed(EncodeEmpty(*f, 99)), Sendra2::kNotRequestMessage);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].text, "Zava_DazuRovuvo::HandleMessage() undefine msg ID!");
    EXPECT_EQ(h.reports[0].code, Sendra2::kNotRequestMessage);
  }
}

TEST(GameModuleMoves, OpponentMoveNotifiesBySoundKindThenRefresh) {
  // In the dravo-pellum check rows a red cannon stands on (4,3) and black's general on (4,0). A
  // cannon attacks over exactly one piece: the advisor stepping to (4,1) provides it, so there is
  // check, while the knight going to (2,2) leaves the file between them empty.
  struct Row {
    const Flavour* flavour;
    const char* name;
    std::vector<std::array<int, 4>> before;  // moves played first
    std::array<int, 4> move;
    uint8_t check;
    uint32_t first;  // 0: only the refresh
  } rows[] = {
      {&kHallFlavour, "plain move", {}, {7, 7, 4, 7}, 0, NOTIFY_MOVE},
      {&kHallFlavour, "capture", {}, {7, 7, 7, 0}, 0, NOTIFY_CAPTURE},
      {&kHallFlavour, "check from the server", {}, {7, 7, 4, 7}, 1, 0},
      {&kPellumFlavour, "plain move", {}, {7, 7, 4, 7}, 0, NOTIFY_MOVE},
      {&kPellumFlavour, "capture", {}, {7, 7, 7, 0}, 0, NOTIFY_CAPTURE},
      // dravo-pellum finds check itself: black's advisor screens the red cannon.
      {&kPellumFlavour,
       "check found on the board",
       {{7, 7, 4, 7}, {0, 3, 0, 4}, {4, 7, 4, 3}},
       {3, 0, 4, 1},
       0,
       0},
      {&kPellumFlavour,
       "no check",
       {{7, 7, 4, 7}, {0, 3, 0, 4}, {4, 7, 4, 3}},
       {1, 0, 2, 2},
       0,
       NOTIFY_MOVE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " " + row.name);
    ModuleHarness h(*row.flavour);
    ASSERT_EQ(h.Feed(h.Begin()), 0);
    for (const auto& m : row.before) ASSERT_EQ(h.Feed(h.Move(m[0], m[1], m[2], m[3])), 0);
    // The moves played first have raised notes of their own, which must not count towards the
    // row's result.
    h.TakeNotes();
    ASSERT_EQ(h.Feed(h.Move(row.move[0], row.move[1], row.move[2], row.move[3], row.check)), 0);
    std::vector<Note> want;
    // A row with first 0 is a check: the move code is left out and the refresh alone remains.
    if (row.first) want.push_back({row.first, 0});
    want.push_back({NOTIFY_REFRESH, 0});
    EXPECT_EQ(h.TakeNotes(), want);
    // The tested move is noted as well, hence one more than the moves before it.
    EXPECT_EQ(h.module.m_Notation.GetCount(), row.before.size() + 1);
  }
}

// Follows the clocks over three half-moves with a step of 60, a game time of 600 and 30
// read-seconds. The last three arguments of Move are the check flag and the seconds used by red
// and black.
TEST(GameModuleMoves, HallMoveReportSetsTheClocksOfTheSideToMove) {
  ModuleHarness h(kHallFlavour);
  ASSERT_EQ(h.Feed(h.Begin(60, 600, 30)), 0);
  // Set by hand, so that the 0 expected below can only come from the move message.
  h.module.m_Logic.m_UndoPending = 1;
  ASSERT_EQ(h.Feed(h.Move(7, 7, 4, 7, 0, 100, 0)), 0);
  const Dravo_Logic& l = h.module.m_Logic;
  EXPECT_EQ(l.m_UndoPending, 0);
  EXPECT_EQ(l.m_Side, 1);
  // Black is to move and has used 0 of 600 seconds, so it gets the full step and no read-seconds.
  EXPECT_EQ(l.m_StepLeft[1], 60u);
  EXPECT_EQ(l.m_ReadLeft[1], 0u);
  EXPECT_EQ(l.m_UsedAtMove[0], 100u);
  // Black's game time is used up: its turn runs on read-seconds.
  ASSERT_EQ(h.Feed(h.Move(7, 0, 6, 2, 0, 100, 601)), 0);
  // Black passed its limit on its own move, but that only shows once black is to move again: 601
  // is more than 600, so it gets no step time and 30 read-seconds.
  ASSERT_EQ(h.Feed(h.Move(4, 7, 4, 3, 1, 110, 601)), 0);
  EXPECT_EQ(l.m_StepLeft[1], 0u);
  EXPECT_EQ(l.m_ReadLeft[1], 30u);
  EXPECT_EQ(l.m_StepLeft[0], 0u);
  EXPECT_EQ(l.m_CheckFlag, 1);
}

TEST(GameModuleJoin, HallGameInfoGivesTheStepLeftOfTheSideToMove) {
  // Step time is 60. 20 spent leave 40; 0 leaves 60; 60 leaves nothing over and so counts as a
  // full step; 61 and the largest value leave 0 instead of wrapping round.
  struct Row {
    uint32_t spent;
    uint32_t stepLeft;
  } rows[] = {{20, 40}, {0, 60}, {60, 60}, {61, 0}, {0xFFFFFFFF, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.spent);
    ModuleHarness h(kHallFlavour, 2);
    MessageWriter w = h.Msg(DRAVO_MSG_GAMEINFO);
    // Offset 4 is red's seat, 5, 9 and 13 are the step, game and read times, and 21 and 25 the
    // seconds used by red and black.
    w.U8(4, 1).U32(5, 60).U32(9, 1200).U32(13, 30).U32(21, 300).U32(25, 200);
    // Offset 29 holds the seconds already spent on this step, 33 the side to move and 38 the
    // negotiation state. State 4 is what adds the third notification expected below.
    w.U32(29, row.spent).U8(33, 1).U8(38, 4);
    ASSERT_EQ(h.Feed(w.Data()), 0);
    const Dravo_Logic& l = h.module.m_Logic;
    EXPECT_EQ(l.m_StepLeft[1], row.stepLeft);
    // Only the side to move has a running step; the other side's is cleared.
    EXPECT_EQ(l.m_StepLeft[0], 0u);
    EXPECT_EQ(l.m_UsedTime[0], 300u);
    EXPECT_EQ(l.m_UsedTime[1], 200u);
    EXPECT_EQ(l.m_Side, 1);
    EXPECT_EQ(l.m_NegoState, 4);
    EXPECT_EQ(h.module.m_BlackFlag, 1);  // red is seat 1, we sit on 2
    EXPECT_EQ(h.module.m_NeedReset, 0u);
    EXPECT_TRUE(h.module.IsPlaying());
    EXPECT_EQ(h.TakeNotes(),
              (std::vector<Note>{
                  {NOTIFY_GAMEBEGIN, 0}, {NOTIFY_REFRESH, 0}, {NOTIFY_SETTIME_SETTLED, 0}}));
  }
}

// This build sends the remaining times themselves, so they are stored without any calculation: 11
// and 12 as step left, 21 and 22 as game left. The value at offset 13 is kept in m_BeginExtra.
TEST(GameModuleJoin, PellumGameInfoLoadsBothClocks) {
  ModuleHarness h(kPellumFlavour, 1);
  MessageWriter w = h.Msg(DRAVO_MSG_GAMEINFO);
  w.U8(4, 1).U32(5, 60).U32(9, 600).U32(13, 77).U32(17, 11).U32(21, 12).U32(25, 21).U32(29, 22);
  ASSERT_EQ(h.Feed(w.Data()), 0);
  const Dravo_Logic& l = h.module.m_Logic;
  EXPECT_EQ(
      (std::vector<uint32_t>{l.m_StepLeft[0], l.m_StepLeft[1], l.m_GameLeft[0], l.m_GameLeft[1]}),
      (std::vector<uint32_t>{11, 12, 21, 22}));
  EXPECT_EQ(h.module.m_BeginExtra, 77u);
  EXPECT_EQ(h.module.m_BlackFlag, 1);  // seat 1 plays black
  EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{NOTIFY_GAMEBEGIN, 0}, {NOTIFY_REFRESH, 0}}));
}

// Bytes that would index arrays or set states are checked before anything is applied.
TEST(GameModuleRanges, BadSidesSeatsStatesAndCountsAreRefusedWhole) {
  // Each row spoils a single byte at the given offset. The values lie outside what the parsers
  // take, some just past the limit, like side 2 or count 51, and some far from it, like count 255.
  struct Row {
    const Flavour* flavour;
    const char* name;
    uint8_t sub;
    size_t offset;
    uint8_t value;
  } rows[] = {
      {&kHallFlavour, "side to move 2", DRAVO_MSG_GAMEINFO, 33, 2},
      {&kHallFlavour, "negotiation state 3", DRAVO_MSG_GAMEINFO, 38, 3},
      {&kHallFlavour, "info seat 0", DRAVO_MSG_GAMEINFO, 4, 0},
      {&kPellumFlavour, "info seat 9", DRAVO_MSG_GAMEINFO, 4, 9},
      {&kHallFlavour, "begin seat 3", DRAVO_MSG_GAMEBEGIN, 4, 3},
      {&kPellumFlavour, "begin seat 0", DRAVO_MSG_GAMEBEGIN, 4, 0},
      {&kHallFlavour, "real begin seat 7", DRAVO_MSG_S_GAMEBEGINREAL, 4, 7},
      {&kHallFlavour, "game data count 51", DRAVO_MSG_GAMEDATA, 4, 51},
      {&kPellumFlavour, "game data count 255", DRAVO_MSG_GAMEDATA, 4, 255},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " " + row.name);
    ModuleHarness h(*row.flavour);
    PlayOpening(h);
    const auto before = TakeSnapshot(h.module);
    MessageWriter w = h.Msg(row.sub);
    // Seat 1 is written first and is valid, so the row's byte is the only bad one. Where the
    // offset is 4 it simply replaces the seat.
    w.U8(4, 1).U8(row.offset, row.value);
    EXPECT_EQ(h.Feed(w.Data()), E_FAIL_CODE);
    EXPECT_EQ(TakeSnapshot(h.module), before);
    EXPECT_TRUE(h.TakeNotes().empty());
    EXPECT_TRUE(h.module.IsPlaying()) << "the game in progress goes on";
    ASSERT_EQ(h.reports.size(), 1u);
    // Only the start of the text is compared, since the name and the reason after it differ from
    // row to row.
    EXPECT_EQ(h.reports[0].text.rfind("Dravo_GameModule::HandleMessage() Invalid data(", 0), 0u)
        << h.reports[0].text;
  }
}

TEST(GameModuleJoin, GameDataAppliesEachMoveWithARefresh) {
  for (const Flavour* f : kBoth) {
    SCOPED_TRACE(f->name);
    ModuleHarness h(*f);
    // 50 half-moves: the two left rooks shuttle (a0-a1 and a9-a8), as nibble pairs.
    MessageWriter w = h.Msg(DRAVO_MSG_GAMEDATA);
    // The high nibble is the rank and the low one the file, so 0x90 to 0x80 is (0,9) to (0,8). Red
    // and black take turns, and after four half-moves both rooks are back where they began.
    const uint8_t shuttle[4][2] = {{0x90, 0x80}, {0x00, 0x10}, {0x80, 0x90}, {0x10, 0x00}};
    w.U8(4, 50);
    for (int i = 0; i < 50; ++i)
      w.U8(5 + 2 * i, shuttle[i % 4][0]).U8(6 + 2 * i, shuttle[i % 4][1]);
    ASSERT_EQ(h.Feed(w.Data()), 0);
    EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 50u);
    EXPECT_EQ(h.module.m_Notation.GetCount(), 50u);
    // One refresh for each move and nothing else.
    EXPECT_EQ(h.TakeNotes().size(), 50u);
    // Red makes the half-moves with even index, 25 in all. The last is index 48, and 48 % 4 is 0,
    // the outward step, so the rook ends on (0,8).
    EXPECT_EQ(h.module.m_Logic.GetPieceType(0, 8), 3);  // red rook on a1 after 50 moves

    // A count of 0 is valid: the message is accepted, no move is made and no notification is
    // raised.
    ModuleHarness empty(*f);
    MessageWriter none = empty.Msg(DRAVO_MSG_GAMEDATA);
    ASSERT_EQ(empty.Feed(none.U8(4, 0).Data()), 0);
    EXPECT_EQ(empty.module.m_Logic.m_MoveList.GetCount(), 0u);
    EXPECT_TRUE(empty.TakeNotes().empty());
  }
}

// Plays two more captures on top of the opening and takes both back, so the undo has to restore
// captured pieces as well as positions. A second module covers the case with fewer than two moves.
TEST(GameModuleUndo, ServerTakeBackRemovesTwoMovesAndTheirNotation) {
  for (const Flavour* f : kBoth) {
    SCOPED_TRACE(f->name);
    ModuleHarness h(*f);
    ASSERT_EQ(h.Feed(h.Begin()), 0);
    const auto start = TakeSnapshot(h.module);
    PlayOpening(h);
    // Two half-moves forward and two back must give the same side to move as here.
    const uint8_t sideBefore = h.module.m_Logic.m_Side;
    ASSERT_EQ(h.Feed(h.Move(4, 7, 4, 3)), 0);  // the cannon takes the centre pawn
    ASSERT_EQ(h.Feed(h.Move(6, 2, 4, 3)), 0);  // the knight takes the cannon back
    h.TakeNotes();
    // Byte 4 carries the check state after the undo. Only dravo-hall stores it, as the check below
    // the counts shows.
    ASSERT_EQ(h.Feed(h.Msg(Dravo_S_HQ).U8(4, 1).Data()), 0);
    EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{NOTIFY_REFRESH, 0}}));
    EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 2u);
    EXPECT_EQ(h.module.m_Logic.m_Side, sideBefore);
    // The pawn was taken by the cannon, and the cannon by the knight, so it comes back only if
    // both captures are undone in reverse order.
    EXPECT_EQ(h.module.m_Logic.GetPieceType(4, 3), -15);  // the pawn is back
    // The taken-back moves leave the move list box too.
    EXPECT_EQ(h.module.m_Notation.GetCount(), 2u);
    EXPECT_EQ(h.module.m_Notation.GetRedCount(), 1);
    EXPECT_EQ(h.module.m_Notation.GetBlackCount(), 1);
    if (f->IsHall()) {
      EXPECT_EQ(h.module.m_Logic.m_CheckFlag, 1);
    }

    // With one move only, that move goes back and red is to move again.
    ModuleHarness one(*f);
    ASSERT_EQ(one.Feed(one.Begin()), 0);
    ASSERT_EQ(one.Feed(one.Move(7, 7, 4, 7)), 0);
    ASSERT_EQ(one.Feed(one.Msg(Dravo_S_HQ).Data()), 0);
    auto after = TakeSnapshot(one.module);
    auto fresh = start;
    // The module asks for two half-moves back but has one. The second request must do nothing,
    // which leaves the starting board, red to move and an empty notation list.
    EXPECT_EQ(after.board, fresh.board);
    EXPECT_EQ(after.side, fresh.side);
    EXPECT_EQ(after.notation, 0u);
  }
}

// Insisting sends the answer alone. Not insisting also takes back black's last move, so one move
// stays on the list and black is to move again.
TEST(GameModuleUndo, RuleWarningReplyTakesTheMoveBackUnlessInsisting) {
  ModuleHarness h(kHallFlavour);
  PlayOpening(h);
  h.module.SendRuleWarningReply(1, 3);
  EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 2u);
  h.module.SendRuleWarningReply(0, 7);
  EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 1u);
  EXPECT_EQ(h.module.m_Notation.GetCount(), 1u);
  EXPECT_FALSE(h.module.m_Logic.IsRedToMove());
  ASSERT_EQ(h.sent.size(), 2u);
  // The kind passed in, 3 and then 7, must travel on unchanged in both answers.
  EXPECT_EQ(h.sent[0], EncodeLongTimeDoItAnswer(kHallFlavour, true, 3));
  EXPECT_EQ(h.sent[1], EncodeLongTimeDoItAnswer(kHallFlavour, false, 7));
}

TEST(GameModuleRequests, ExchangesRaiseTheirCodesAndAnswerThroughTheBox) {
  // The rows show the ids: 32, 33 and 34 are request, refusal and agreement for a draw, and 48, 49
  // and 50 the same for an undo. In the dravo-hall rows box answer 1 agrees and 2 refuses; in the
  // dravo-pellum rows 100 agrees and 1 refuses.
  struct Row {
    const Flavour* flavour;
    uint8_t sub;  // the message that arrives
    int boxAnswer;
    const char* text;      // what the box shows
    int sentSub;           // -1: nothing sent
    uint8_t pendingAfter;  // m_UndoPending, which was 1 (our own undo request)
  } rows[] = {
      {&kHallFlavour, 32, 1, "用户请求求和，您同意吗？", 34, 1},
      {&kHallFlavour, 32, 2, "用户请求求和，您同意吗？", 33, 1},
      {&kHallFlavour, 33, 0, "用户不同意求和。", -1, 1},
      {&kHallFlavour, 48, 1, "用户请求悔棋，您同意吗？", 50, 1},
      {&kHallFlavour, 49, 0, "用户不同意悔棋。", -1, 0},
      {&kHallFlavour, 50, 0, nullptr, -1, 0},
      {&kPellumFlavour, 32, 100, "用户请求求和，您同意吗？如果同意，请点“确定”按钮。", 34, 1},
      {&kPellumFlavour, 48, 1, "用户请求悔棋，您同意吗？如果同意，请点“确定”按钮。", 49, 1},
      {&kPellumFlavour, 49, 0, "用户不同意悔棋。", -1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " sub " + std::to_string(row.sub));
    ModuleHarness h(*row.flavour);
    std::vector<std::string> shown;
    h.module.SetRequestBox([&](const std::string& text, bool) {
      shown.push_back(Utf8(text));
      return row.boxAnswer;
    });
    // Stands for an undo request of our own that is still open. Only dravo-hall clears it, and
    // only for 49 and 50; a request from the opponent leaves it set.
    h.module.m_Logic.m_UndoPending = 1;
    ASSERT_EQ(h.Feed(EncodeEmpty(*row.flavour, row.sub)), 0);
    const uint32_t code = row.sub < 48 ? NOTIFY_DRAW_REQUEST : NOTIFY_UNDO_REQUEST;
    auto notes = h.TakeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].code, code);
    // dravo-hall refreshes after each message of the undo exchange.
    EXPECT_EQ(notes.size(), row.flavour->IsHall() && row.sub >= 48 ? 2u : 1u);
    EXPECT_EQ(h.module.m_Logic.m_UndoPending, row.pendingAfter);

    // The window passes the code on (GUI thread): the box runs there.
    h.module.m_DrawRequest.OnClientMsg(notes[0].code, notes[0].lParam);
    // Both handlers are given every code. That exactly one text is shown proves that a handler
    // ignores the other's code.
    h.module.m_UndoRequest.OnClientMsg(notes[0].code, notes[0].lParam);
    if (row.text) {
      EXPECT_EQ(shown, std::vector<std::string>{row.text});
    } else {
      EXPECT_TRUE(shown.empty());
    }
    // Refusals and agreements that arrive are not answered; only a request leads to a message
    // back.
    if (row.sentSub < 0) {
      EXPECT_TRUE(h.sent.empty());
    } else {
      EXPECT_EQ(h.sent, (std::vector<std::vector<uint8_t>>{
                            EncodeEmpty(*row.flavour, static_cast<uint8_t>(row.sentSub))}));
    }
  }
}

// With no box set nobody can agree, so the request for a draw gets the refusal, 33, instead of
// being left open.
TEST(GameModuleRequests, WithoutABoxARequestIsRefused) {
  ModuleHarness h(kPellumFlavour);
  ASSERT_EQ(h.Feed(EncodeEmpty(kPellumFlavour, 32)), 0);
  auto notes = h.TakeNotes();
  h.module.m_DrawRequest.OnClientMsg(notes.at(0).code, notes.at(0).lParam);
  EXPECT_EQ(h.sent, (std::vector<std::vector<uint8_t>>{EncodeEmpty(kPellumFlavour, 33)}));
}

TEST(GameModuleEnd, GameOverAndRoundResultsNotifyByKind) {
  // The four codes for round results follow one another, so kind 2 gives 0xC0000052. Kinds 4 and 9
  // have no code and expect no note, yet the game must be over for them too.
  struct Row {
    const Flavour* flavour;
    uint8_t sub, kind, param;
    uint32_t code;  // 0: nothing
  } rows[] = {
      {&kHallFlavour, DRAVO_MSG_GAMEEND, 0, 1, NOTIFY_GAMEOVER_0},
      {&kHallFlavour, DRAVO_MSG_GAMEEND, 1, 2, NOTIFY_GAMEOVER_1},
      {&kPellumFlavour, DRAVO_MSG_GAMEEND, 2, 1, NOTIFY_GAMEOVER_2},
      {&kPellumFlavour, DRAVO_MSG_GAMEEND, 3, 0, NOTIFY_GAMEOVER_3},
      {&kPellumFlavour, DRAVO_MSG_GAMEEND, 4, 0, 0},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 0, 0, 0xC0000050},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 1, 2, 0xC0000051},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 2, 1, 0xC0000052},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 3, 0, 0xC0000053},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 9, 0, 0},
      // A seat byte the window does not know still ends the game; the window words it.
      {&kHallFlavour, DRAVO_MSG_GAMEEND, 0, 3, NOTIFY_GAMEOVER_0},
      {&kPellumFlavour, DRAVO_MSG_GAMEEND, 2, 200, NOTIFY_GAMEOVER_2},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 1, 3, 0xC0000051},
      {&kHallFlavour, DRAVO_MSG_GAMEEND20, 2, 255, 0xC0000052},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " " + std::to_string(row.sub) + " kind " +
                 std::to_string(row.kind));
    ModuleHarness h(*row.flavour);
    PlayOpening(h);
    MessageWriter w = h.Msg(row.sub);
    // Byte 4 is the parameter and byte 5 the kind. The two values after them are the ones
    // dravo-pellum keeps in m_EndValue.
    w.U8(4, row.param).U8(5, row.kind).U32(6, 1500).U32(10, 500);
    // Offset 26 is where the first entry of the score block is read from; it exists only in the
    // round result message.
    if (row.sub == DRAVO_MSG_GAMEEND20) w.U32(26, 1234);
    ASSERT_EQ(h.Feed(w.Data()), 0);
    std::vector<Note> want;
    if (row.code) want.push_back({row.code, row.param});
    EXPECT_EQ(h.TakeNotes(), want);
    EXPECT_FALSE(h.module.IsPlaying());
    if (!row.flavour->IsHall()) {
      EXPECT_EQ(h.module.m_EndValue[0], 1500u);
      EXPECT_EQ(h.module.m_EndValue[1], 500u);
    }
    if (row.sub == DRAVO_MSG_GAMEEND20) {
      EXPECT_EQ(h.module.m_ScoreBlock.score[0], 1234u);
    }
  }
}

TEST(GameModuleBegin, BeginMessagesSetSidesClocksAndNotifications) {
  {
    // Begins a new game on top of one in progress, so the zero counts and the cleared check flag
    // below prove a reset and not just a fresh module.
    ModuleHarness h(kHallFlavour, 2);
    PlayOpening(h);
    h.module.m_Logic.m_CheckFlag = 1;
    ASSERT_EQ(h.Feed(h.Begin(45, 900, 20)), 0);  // red is seat 1: we play black
    EXPECT_EQ(h.module.m_BlackFlag, 1);
    EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 0u);
    EXPECT_EQ(h.module.m_Notation.GetCount(), 0u);
    EXPECT_EQ(h.module.m_Logic.m_CheckFlag, 0);
    EXPECT_EQ(h.module.m_Logic.m_ReadTime, 20u);
    EXPECT_TRUE(h.TakeNotes().empty());  // dravo-hall waits for the time rules

    MessageWriter real = h.Msg(DRAVO_MSG_S_GAMEBEGINREAL);
    // Ends the game first. Otherwise IsPlaying() would still be true from the earlier begin and
    // could not show what the real begin does.
    h.module.GameEnd();
    ASSERT_EQ(h.Feed(real.U8(4, 2).U32(5, 50).U32(9, 800).U32(13, 25).Data()), 0);
    // Red is now seat 2, which is ours, so the flag goes from 1 back to 0.
    EXPECT_EQ(h.module.m_BlackFlag, 0);
    EXPECT_EQ(h.module.m_Logic.m_StepLeft[0], 50u);
    EXPECT_EQ(h.module.m_Logic.m_NegoState, 4);
    EXPECT_FALSE(h.module.IsPlaying());  // the host's GameBegin is not called here
    EXPECT_EQ(h.TakeNotes(),
              (std::vector<Note>{
                  {NOTIFY_GAMEBEGIN, 0}, {NOTIFY_REFRESH, 0}, {NOTIFY_SETTIME_SETTLED, 0}}));
  }
  {
    ModuleHarness h(kPellumFlavour, 2);
    h.module.SetRule(0, 1, 0);
    MessageWriter w = h.Msg(DRAVO_MSG_GAMEBEGIN);
    ASSERT_EQ(h.Feed(w.U8(4, 2).U32(5, 60).U32(9, 600).U32(13, 31).Data()), 0);
    EXPECT_EQ(h.module.m_BlackFlag, 1);  // seat 2 plays black
    EXPECT_EQ(h.module.m_BeginExtra, 31u);
    // The begin handler stores only the step and game times; these clocks are filled from them by
    // the reset that follows.
    EXPECT_EQ(h.module.m_Logic.m_StepLeft[0], 60u);
    EXPECT_EQ(h.module.m_Logic.m_GameLeft[1], 600u);
    EXPECT_TRUE(h.module.IsPlaying());
    EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{NOTIFY_GAMEBEGIN, 0}, {NOTIFY_REFRESH, 0}}));
  }
}

TEST(GameModuleBegin, TimeNegotiationMessagesOfHall) {
  ModuleHarness h(kHallFlavour);
  struct Row {
    uint8_t sub;
    uint8_t nego;
    uint32_t code;
  } rows[] = {{DRAVO_MSG_S_SETTIME_RED, 0, NOTIFY_SETTIME_EDIT},
              {DRAVO_MSG_C_SETTIME_BLACK, 2, NOTIFY_SETTIME_ANSWER}};
  for (const auto& row : rows) {
    // Starts each row from the settled state, so that both 0 and 2 have to be written by the
    // message.
    h.module.m_Logic.m_NegoState = 4;
    MessageWriter w = h.Msg(row.sub);
    ASSERT_EQ(h.Feed(w.U32(4, 1200).U32(8, 60).U32(12, 30).Data()), 0);
    EXPECT_EQ(h.module.m_Logic.m_NegoState, row.nego);
    EXPECT_EQ(h.module.m_Logic.m_GameTime, 1200u);
    EXPECT_EQ(h.module.m_Logic.m_ReadTime, 30u);
    EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{row.code, 0}}));
  }
  // The dismissal ends the game, which can only be seen if one is running.
  h.module.GameBegin();
  ASSERT_EQ(h.Feed(h.Msg(DRAVO_MSG_S_SETTIMEDISMISS).Data()), 0);
  EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{NOTIFY_SETTIME_DISMISSED, 0}}));
  EXPECT_FALSE(h.module.IsPlaying());
  // The dismissal does not touch the negotiation state, so the value from the last row is still
  // there.
  EXPECT_EQ(h.module.m_Logic.m_NegoState, 2);
}

TEST(GameModuleSeats, SeatSwapWarningAndNameMessages) {
  ModuleHarness h(kHallFlavour);
  ASSERT_EQ(h.Feed(h.Msg(DRAVO_MSG_USER_CHANGESEAT).Data()), 0);
  ASSERT_EQ(h.Feed(h.Msg(DRAVO_MSG_USER_NOT_CHANGESEAT).Data()), 0);
  ASSERT_EQ(h.Feed(h.Msg(DRAVO_MSG_USER_AGR_CHANGESEAT).Data()), 0);
  // Of the three seat messages only the agreement swaps sides; the question and the refusal just
  // notify.
  EXPECT_EQ(h.module.m_BlackFlag, 1);
  ASSERT_EQ(h.Feed(h.Msg(Dravo_S_LongTimeDoIt).U32(4, 5).Data()), 0);
  EXPECT_EQ(h.TakeNotes(), (std::vector<Note>{{NOTIFY_CHANGESEAT_ASK, 0},
                                              {NOTIFY_CHANGESEAT_REFUSED, 0},
                                              {NOTIFY_CHANGESEAT_AGREED, 0},
                                              {NOTIFY_RULEWARNING, 5}}));
  // A watcher has no move to defend, so the same warning is accepted but not shown.
  h.module.SetWatcher(true);
  ASSERT_EQ(h.Feed(h.Msg(Dravo_S_LongTimeDoIt).U32(4, 1).Data()), 0);
  EXPECT_TRUE(h.TakeNotes().empty());

  ModuleHarness p(kPellumFlavour);
  MessageWriter w = p.Msg(DRAVO_MSG_DELAYNAME);
  // Fills the whole field and leaves no room for a terminating zero. The stored name must still
  // end inside its 64 bytes, hence 63 characters below.
  std::vector<uint8_t> name(64, 'x');
  ASSERT_EQ(p.Feed(w.Bytes(4, name.data(), 64).U16(68, 9).U32(70, 2).Data()), 0);
  EXPECT_EQ(std::strlen(p.module.m_DelayName), 63u);
  EXPECT_EQ(p.module.m_DelayTail, 9);
  EXPECT_EQ(p.TakeNotes(), (std::vector<Note>{{NOTIFY_DELAYNAME, 2}}));
}

TEST(GameModuleSenders, WhatEachBuildSends) {
  // Two switches of the flavour show here: in dravo-hall a watcher cannot give up, and
  // dravo-pellum sends none of the four time messages.
  struct Row {
    const Flavour* flavour;
    bool watcher;
    size_t sentByGiveUp;
    size_t sentByTimeRules;
  } rows[] = {{&kHallFlavour, false, 1, 4},
              {&kHallFlavour, true, 0, 4},
              {&kPellumFlavour, true, 1, 0},
              {&kPellumFlavour, false, 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + (row.watcher ? " watcher" : " player"));
    ModuleHarness h(*row.flavour);
    h.module.SetWatcher(row.watcher);
    h.module.SendGiveUp();
    EXPECT_EQ(h.sent.size(), row.sentByGiveUp);
    h.sent.clear();
    h.module.SendTimeSetting(1200, 60, 30, 0);
    h.module.SendTimeSettingCancel();
    h.module.SendTimeSettingAgree();
    h.module.SendTimeSettingRefuse();
    EXPECT_EQ(h.sent.size(), row.sentByTimeRules);
    if (row.sentByTimeRules) {
      EXPECT_EQ(h.sent[0], EncodeSetTime(kHallFlavour, 1200, 60, 30, 1, 0));
      // A cancelled proposal has the length of a real one, 21 bytes: the size in two bytes, the
      // main type, the sub id, then 17 zero bytes.
      EXPECT_EQ(h.sent[1], std::vector<uint8_t>({21, 0, 0x52, 66, 0, 0, 0, 0, 0, 0, 0,
                                                 0,  0, 0,    0,  0, 0, 0, 0, 0, 0}));
    }
    h.sent.clear();
    h.module.SendMove(7, 7, 4, 7);
    h.module.SendEmptyMsg(DRAVO_MSG_C_AGR_CHANGESEAT);
    EXPECT_EQ(h.sent, (std::vector<std::vector<uint8_t>>{
                          EncodePlayChess(*row.flavour, 7, 7, 4, 7),
                          EncodeEmpty(*row.flavour, DRAVO_MSG_C_AGR_CHANGESEAT)}));
  }
}

// The builds count the side byte in opposite ways, yet the answers must agree: the red seat moves
// first, and the turn passes with each move.
TEST(GameModuleTurn, TurnAndOwnPiecesFollowEachBuildsSideByte) {
  for (const Flavour* f : kBoth) {
    for (uint8_t seat : {1, 2}) {
      SCOPED_TRACE(std::string(f->name) + " seat " + std::to_string(seat));
      ModuleHarness h(*f, seat);
      EXPECT_FALSE(h.module.IsMyTurn());
      ASSERT_EQ(h.Feed(h.Begin()), 0);  // seat 1 plays red in both builds
      const bool red = seat == 1;
      EXPECT_EQ(h.module.IsMyTurn(), red);
      // (0,9) is a red rook's corner and (0,0) a black one's, so exactly one of the two is ours.
      EXPECT_EQ(h.module.IsMyPiece(0, 9), red);
      EXPECT_EQ(h.module.IsMyPiece(0, 0), !red);
      ASSERT_EQ(h.Feed(h.Move(7, 7, 4, 7)), 0);
      EXPECT_EQ(h.module.IsMyTurn(), !red);
      h.module.GameEnd();
      EXPECT_FALSE(h.module.IsMyTurn());
      // After the end dravo-hall gives up the claim to its pieces, while dravo-pellum goes on
      // answering by colour.
      EXPECT_EQ(h.module.IsMyPiece(0, 9), !f->IsHall() && red);
    }
  }
}

TEST(GameModuleRules, PellumSetRule) {
  // Only flag 1 gives the short game; 0 and 2 both give 1200. The other two arguments, 3 and 99,
  // have no influence on the result.
  struct Row {
    uint8_t flag;
    uint32_t game;
  } rows[] = {{1, 600}, {0, 1200}, {2, 1200}};
  for (const auto& row : rows) {
    ModuleHarness h(kPellumFlavour);
    h.module.SetRule(3, row.flag, 99);
    EXPECT_EQ(h.module.m_Logic.m_GameTime, row.game);
    EXPECT_EQ(h.module.m_Logic.m_StepTime, 60u);
  }
}

// Losing the window stops the notifications but not the game: the move must still reach the rules
// state.
TEST(GameModuleNotify, NothingIsSentToAWindowThatIsGone) {
  ModuleHarness h(kHallFlavour);
  h.module.ClearNotifyWnd();
  ASSERT_EQ(h.Feed(h.Begin()), 0);
  ASSERT_EQ(h.Feed(h.Move(7, 7, 4, 7)), 0);
  EXPECT_TRUE(h.TakeNotes().empty());
  EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), 1u);
}

}  // namespace
