// The view's game state under the events, seen from inside: the board after arriving moves
// and take-backs, the result texts, the used times, and the move report it sends.
#include "tolvic/view/game_view.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "tolvic/view/view_test_fixture.h"

namespace tolvic {
namespace {

using testing::Gbk;
using testing::ViewTest;

constexpr RemoteMove kRedCannon{0, 7, 7, 4, 7};
constexpr RemoteMove kBlackHorse{1, 1, 9, 2, 7};
constexpr RemoteMove kRedHorse{0, 7, 9, 6, 7};

TEST_F(ViewTest, ResultTextsNameTheSeatAndStayWithinTheirBuffer) {
  struct Case {
    int type;
    std::vector<uint8_t> payload;
    std::string text;
  } cases[] = {
      {kEventResigned, {1}, Gbk("黑方投子认负了！")},
      {kEventPerpetualCheckLoss, {0}, Gbk("红方长将违例，被判负了！")},
      {kEventTimeoutLoss, {5}, Gbk("超时，被判负了！")},  // no player on seat 5
      {kEventDataError, {1, 0}, Gbk("红方数据出错了，棋局结束！")},
      {kEventRepetitionDraw, {}, Gbk("由于双方都不愿意变着,所以被判和棋")},
      {kEventMoveLimitDraw, {1}, Gbk("总步数达到上限,被强制判和棋!")},
      {kEventMoveLimitDraw, {2}, Gbk("无吃子步数达到上限,被强制判和棋!")},
      {kEventMoveLimitDraw, {3}, Gbk("无吃子步数达到上限,被强制判和棋!")},  // 3 changes nothing
      {kEventMate, {0}, Gbk("你 被绝杀了!")},
      {kEventMate, {1}, Gbk("黑方 被绝杀了!")},
      {kEventDrawAnswer, {1, 1}, Gbk("黑方同意和棋。")},
      {kEventDrawAnswer, {0, 1}, Gbk("黑方同意和棋。")},  // a refusal leaves the text
  };
  EXPECT_EQ(view_->State().resultText, Gbk("对方离开了!"));
  for (const Case& c : cases) {
    Event(c.type, c.payload);
    EXPECT_EQ(view_->State().resultText, c.text) << c.type;
  }
  // A watcher viewing seat 0 is not the mated player.
  SetSelf(&watcher_);
  Event(kEventMate, {0});
  EXPECT_EQ(view_->State().resultText, Gbk("红方 被绝杀了!"));

  // The text never outgrows its 1024 bytes and never ends in half a character.
  view_->SetResultText(std::string(1021, 'a') + Gbk("和棋"));
  EXPECT_EQ(view_->State().resultText.size(), 1023u);
  view_->SetResultText(std::string(1022, 'a') + Gbk("和棋"));
  EXPECT_EQ(view_->State().resultText, std::string(1022, 'a'));
}

// A host that fills the whole name buffer, terminator or not.
class OverlongNamePlayer final : public IPlayer {
 public:
  int HasInfo() override { return 1; }
  int IsPlayer() override { return 1; }
  int GetState(int) override { return kStatePlaying; }
  int GetSeat(int) override { return 1; }
  HRESULT GetName(char* buffer, int size) override {
    for (int i = 0; i < size; ++i) buffer[i] = static_cast<char>(i % 2 ? 0xA1 : 0xB0);
    return S_OK;
  }
  int GetFace(int) override { return -1; }
  int GetRights(int) override { return 0; }
};

TEST_F(ViewTest, ANameIsReadWithinItsBufferAndCutOnACharacter) {
  OverlongNamePlayer overlong;
  table_.Seat(1, &overlong);
  Event(kEventResigned, {1});
  // 32 bytes of double-byte characters without a terminator: the first 15 characters.
  std::string name;
  for (int i = 0; i < 15; ++i) name += "\xB0\xA1";
  EXPECT_EQ(view_->State().resultText, name + Gbk("投子认负了！"));
}

TEST_F(ViewTest, MovesAreMirroredUnlessTheMoverIsTheOwnSeat) {
  // A watcher gets both players' moves; the viewed seat's own come unmirrored.
  for (int viewed : {0, 1}) {
    watcher_.Info().seat = viewed;
    SetSelf(&watcher_);
    Comeback({});
    const bool redAtBottom = viewed == 0;
    Move(kRedCannon);  // in seat 0's orientation
    EXPECT_EQ(At(4, redAtBottom ? 7 : 2), 2) << viewed;
    Move(kBlackHorse);  // in seat 1's orientation
    EXPECT_EQ(At(redAtBottom ? 6 : 2, redAtBottom ? 2 : 7), 8) << viewed;
  }
  // A player gets the opponent's moves, mirrored.
  SetSelf(&red_);
  Comeback({kRedCannon});
  Move(kBlackHorse);
  EXPECT_EQ(At(6, 2), 8);
  EXPECT_EQ(At(7, 0), kEmpty);
}

TEST_F(ViewTest, AnAgreedUndoLeavesBothBoardsEqual) {
  // Black (seat 1) asks for an undo on its turn; its board takes back two plies when the
  // agreement arrives (event 18), ours on agreeing.
  CBoardCore requester;
  requester.m_OwnSide = 1;
  requester.Reset();
  requester.m_PlayMode = kModeFree;
  auto mirrorOnto = [&](const RemoteMove& m) {
    const bool blacks = m.seat == 1;
    requester.ApplyRemoteMove(
        0, blacks ? m.fromFile : 8 - m.fromFile, blacks ? m.fromRank : 9 - m.fromRank,
        blacks ? m.toFile : 8 - m.toFile, blacks ? m.toRank : 9 - m.toRank, 1);
  };
  for (const RemoteMove& m : {kRedCannon, kBlackHorse, kRedHorse}) mirrorOnto(m);
  Comeback({kRedCannon, kBlackHorse, kRedHorse});

  Event(kEventUndoRequested, {1});
  ASSERT_EQ(questions_.asked, std::vector<std::string>{Gbk("对方请求悔棋一步,您同意吗?")});
  ASSERT_EQ(server_.SiteCommands(), std::vector<int>{kSiteUndoAnswer});
  // What the requester's board does on event 18 with agreement.
  for (int i = 0; i < 2; ++i) {
    const HistoryMove last = requester.m_History.back();
    requester.m_History.pop_back();
    requester.m_Board[SquareIndex(last.fromFile, last.fromRank)] = last.piece;
    requester.m_Board[SquareIndex(last.toFile, last.toRank)] = last.captured;
    requester.ToggleSide();
  }
  const CBoardCore& ours = view_->Board().Core();
  EXPECT_EQ(ours.m_History.size(), requester.m_History.size());
  EXPECT_EQ(ours.m_SideToMove, requester.m_SideToMove);
  for (int f = 0; f < 9; ++f) {
    for (int r = 0; r < 10; ++r) EXPECT_EQ(ours.At(f, r), requester.At(8 - f, 9 - r)) << f << r;
  }
}

TEST_F(ViewTest, TheMoveReportCarriesTheOwnSeatAndTheTimeSinceTheTurnStarted) {
  SetSelf(&black_);  // seat 1 plays black
  Comeback({kRedCannon});
  platform::clock::Advance(4000);
  // An arriving move that is refused still starts the turn.
  Move(RemoteMove{0, 9, 0, 0, 0});
  platform::clock::Advance(2500);
  CBoardCore& core = view_->Board().Core();
  ASSERT_TRUE(core.CheckMove(7, 9, 6, 7, 0, 0));
  core.CommitLocalMove(7, 9, 6, 7);
  ASSERT_EQ(server_.Frames().size(), 1u);
  const sim::ScriptedServer::Frame& frame = server_.Frames()[0];
  ASSERT_TRUE(frame.understood) << frame.refusal;
  EXPECT_EQ(frame.bytes.size(), 12u);
  EXPECT_EQ(frame.read.kind, wire::LinkCommand::kMoveReport);
  EXPECT_EQ(frame.read.move.seat, 1);  // byte 1: the own seat
  EXPECT_EQ(frame.read.move.fromFile, 7);
  EXPECT_EQ(frame.read.move.toRank, 7);
  EXPECT_EQ(frame.read.elapsedMs, 2500u);
}

TEST_F(ViewTest, UsedTimesAddUpWithoutWrapping) {
  Comeback({kRedCannon});
  const int64_t opponentBefore = view_->State().opponentUsed;
  Move(kBlackHorse, 0xFFFFFFFFu);
  Move(kRedHorse, 0xFFFFFFFFu);
  EXPECT_EQ(view_->State().opponentUsed, opponentBefore + 0xFFFFFFFFll);
  EXPECT_EQ(view_->State().ownUsed, 1000 + 0xFFFFFFFFll);
  // A watcher who joined with 50 s of a 60 s step left: the mover had used 10 s more.
  SetSelf(&watcher_);
  Comeback({kRedCannon}, 50000);
  EXPECT_EQ(view_->State().watchRemainder, 50000);
  EXPECT_EQ(view_->State().opponentUsed, 2000 + 10000);
  Move(kBlackHorse, 3000);
  EXPECT_EQ(view_->State().opponentUsed, 2000 + 10000 + 3000 + (50000 - 60000));
  EXPECT_EQ(view_->State().watchRemainder, 0);
}

TEST_F(ViewTest, WithoutALinkSenderNothingIsSentAndNothingBreaks) {
  *view_->LinkSenderField() = nullptr;
  const uint8_t lost = 4;
  view_->SendLinkCmd(kLinkMove, &lost, 1);
  EXPECT_TRUE(server_.Frames().empty());
}

}  // namespace
}  // namespace tolvic
