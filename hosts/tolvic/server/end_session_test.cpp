// The Tolvic end with raw hosts on the in-process queue: seats and states, the start with its
// game state, moves relayed in each mover's orientation, requests and their answers and
// limits, every way a game ends, time rules between games, and bad frames.
#include "hosts/tolvic/server/end_test_fixture.h"

namespace tolvic::server::testing {
namespace {

using V = std::vector<std::string>;

class TolvicEndTest : public EndTest {
 protected:
  void SetUp() override {
    EndTest::SetUp();
    red_ = &Add(wire::Wish::kAny, "red", 11);
    black_ = &Add(wire::Wish::kAny, "black", 12);
  }
  // The last game result event (anything but a move) and what follows it.
  RawHost* red_ = nullptr;
  RawHost* black_ = nullptr;
};

TEST_F(TolvicEndTest, SeatsStatesAndTheStartWithItsClock) {
  EXPECT_EQ(Describe(red_->Received()), (V{"welcome 0 seat 0", "reset", "player 0 3 red",
                                           "player 1 3 black"}));
  EXPECT_EQ(Describe(black_->Received()), (V{"welcome 0 seat 1", "reset", "player 0 3 red",
                                             "player 1 3 black"}));
  red_->Ready();
  Pump();
  EXPECT_EQ(Describe(black_->Received()), (V{"player 0 4 red"}));
  black_->Ready();
  Pump();
  const auto downs = red_->Received();
  EXPECT_EQ(Describe(downs), (V{"player 0 4 red", "player 1 4 black", "player 0 5 red",
                                "player 1 5 black", "started", "comeback 0 moves"}));
  ComebackState state;
  ASSERT_TRUE(ReadComebackState(downs.back().payload, state));
  EXPECT_EQ(downs.back().payload.size(), 58u);
  EXPECT_EQ(state.redSeat, 0);
  EXPECT_EQ(state.limits.gameTime, 900000u);
  EXPECT_EQ(state.limits.stepTime, 60000u);
  EXPECT_EQ(state.limits.byoyomi, 30000u);
  EXPECT_EQ(state.stepLeft, 60000u);
}

TEST_F(TolvicEndTest, MovesGoToTheOpponentAndWatchersInTheMoversOrientation) {
  StartGame(*red_, *black_);
  red_->Move(0, 7, 7, 4, 7, 999999);  // 炮二平五; the reported time is the client's word
  Pump();
  EXPECT_TRUE(red_->Received().empty());  // never back to the mover
  EXPECT_EQ(Describe(black_->Received()), (V{"event 1: 0 7 7 4 7 208 7 0 0"}));  // 2000 ms
  black_->Move(1, 1, 9, 2, 7);  // 马8进7 as black sees it
  Pump();
  EXPECT_EQ(Describe(red_->Received()), (V{"event 1: 1 1 9 2 7 208 7 0 0"}));
  // A watcher joins: the game so far, then both players' moves.
  RawHost& watcher = Add(wire::Wish::kAny, "watcher", 13);
  const auto joined = watcher.Received();
  EXPECT_EQ(Describe(joined), (V{"welcome 0 seat 0 watching", "reset", "player 0 5 red",
                                 "player 1 5 black", "started", "comeback 2 moves"}));
  ComebackState state;
  ASSERT_TRUE(ReadComebackState(joined.back().payload, state));
  EXPECT_EQ(state.moves[0].seat, 0);
  EXPECT_EQ(state.moves[1].seat, 1);
  EXPECT_EQ(state.moves[1].fromFile, 1);  // black's own orientation
  EXPECT_EQ(state.moves[1].fromRank, 9);
  red_->Move(0, 7, 9, 6, 7);
  Pump();
  EXPECT_EQ(Describe(watcher.Received()), (V{"event 1: 0 7 9 6 7 208 7 0 0"}));
  black_->Received();
  // A move out of turn is refused and relayed to nobody.
  red_->Move(0, 1, 9, 2, 7);
  Pump();
  EXPECT_TRUE(black_->Received().empty());
  EXPECT_TRUE(watcher.Received().empty());
  EXPECT_GE(LogCount("out of turn"), 1u);
}

TEST_F(TolvicEndTest, RequestsAndAnswersWithTheirLimits) {
  StartGame(*red_, *black_);
  red_->Move(0, 7, 7, 4, 7);
  black_->Move(1, 1, 9, 2, 7);
  Pump();
  red_->Received();
  black_->Received();
  // Three draw offers are carried, refused; the fourth is used up.
  for (int i = 0; i < 4; ++i) {
    red_->Site(kSiteDrawOffer);
    Pump();
    if (i < 3) {
      EXPECT_EQ(Describe(black_->Received()), (V{"event 2: 0"})) << i;
      black_->Site(kSiteDrawAnswer, {0});
      Pump();
      EXPECT_EQ(Describe(red_->Received()), (V{"event 3: 0 1"})) << i;
    } else {
      EXPECT_TRUE(black_->Received().empty());
      EXPECT_EQ(Describe(red_->Received()), (V{"event 25: 1 0 0 0"}));
    }
  }
  // An undo agreed: the requester hears it, the one who agreed took back on its own.
  red_->Site(kSiteUndoRequest);
  Pump();
  EXPECT_EQ(Describe(black_->Received()), (V{"event 17: 0"}));
  black_->Site(kSiteUndoAnswer, {1});
  Pump();
  EXPECT_EQ(Describe(red_->Received()), (V{"event 18: 1 1"}));
  EXPECT_TRUE(black_->Received().empty());
  EXPECT_EQ(core_.FindTable(1)->game->moves.size(), 0u);
  // A request nobody can take (no game to take back) still answers, so the client unlocks.
  black_->Site(kSiteUndoRequest);
  Pump();
  EXPECT_EQ(Describe(black_->Received()), (V{"event 18: 0 0"}));
  // A draw agreed ends the game for everyone.
  black_->Site(kSiteDrawOffer);
  Pump();
  EXPECT_EQ(Describe(red_->Received()), (V{"event 2: 1"}));
  red_->Site(kSiteDrawAnswer, {1});
  Pump();
  EXPECT_EQ(Describe(black_->Received()),
            (V{"event 3: 1 0", "game over 0 0", "stopped", "reset", "player 0 3 red",
               "player 1 3 black"}));
  EXPECT_EQ(Describe(red_->Received()),
            (V{"game over 0 0", "stopped", "reset", "player 0 3 red", "player 1 3 black"}));
}

TEST_F(TolvicEndTest, EveryWayAGameEndsTellsItsReason) {
  struct Case {
    const char* what;
    std::function<void(RawHost& red, RawHost& black)> end;
    std::string event;  // the result event both players get first ("" none)
    std::string result;
  } cases[] = {
      {"red resigns", [](RawHost& r, RawHost&) { r.Site(kSiteResign); }, "event 4: 0", "game over -1 1"},
      {"red's own time", [](RawHost& r, RawHost&) { r.Site(kSiteTimeUp); }, "event 7: 0",
       "game over -1 1"},
      {"red is mated", [](RawHost& r, RawHost&) { r.Site(kSiteMated); }, "event 23: 0",
       "game over -1 1"},
      {"red's king is taken", [](RawHost& r, RawHost&) { r.Link(kLinkMove, {4}); }, "event 23: 0",
       "game over -1 1"},
      {"both claim the repetition",
       [](RawHost& r, RawHost& b) { r.Site(kSiteRepetitionDraw); b.Site(kSiteRepetitionDraw); },
       "event 6:", "game over 0 0"},
      {"both claim the move limit",
       [](RawHost& r, RawHost& b) { r.Site(kSiteMoveLimitDraw, {2}); b.Site(kSiteMoveLimitDraw, {2}); },
       "event 20: 2", "game over 0 0"},
      {"black says red's move is illegal", [](RawHost&, RawHost& b) { b.Site(kSiteIllegalMove); },
       "event 10: 0 1", "game over 0 0"},
      {"red's board cannot go on",
       [](RawHost& r, RawHost&) { r.Link(kLinkErrorText, {'x', 0}); r.Link(kLinkMove, {10}); },
       "event 10: 0 0", "game over 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGame(*red_, *black_);
    // Red to move (a mated or timed-out side is the side to move).
    c.end(*red_, *black_);
    Pump();
    for (RawHost* host : {red_, black_}) {
      const V seen = Describe(host->Received());
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen[0], c.event);
      EXPECT_EQ(seen[1], c.result);
      EXPECT_EQ(seen[2], "stopped");
    }
  }
  // One claim alone holds until the other board makes it too (or a judge says so).
  StartGame(*red_, *black_);
  red_->Site(kSiteRepetitionDraw);
  Pump();
  EXPECT_TRUE(black_->Received().empty());
  EXPECT_TRUE(core_.FindTable(1)->Running());
}

TEST_F(TolvicEndTest, OnlyAWatchingRefereeEndsAGameByItsVerdict) {
  RawHost& watcher = Add(wire::Wish::kWatch, "watcher", 13);
  RawHost& referee = Add(wire::Wish::kWatch, "referee", 14, true);
  struct Case {
    uint8_t verdict;
    std::string result;  // for red, then black
  } cases[] = {{0, "game over 1 -1"}, {1, "game over -1 1"}, {2, "game over 0 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.verdict));
    StartGame(*red_, *black_);
    watcher.Received();
    referee.Received();
    // A player's verdict and a plain watcher's are refused; the game goes on.
    red_->Site(kSiteRefereeVerdict, {c.verdict});
    watcher.Site(kSiteRefereeVerdict, {c.verdict});
    Pump();
    EXPECT_TRUE(core_.FindTable(1)->Running());
    EXPECT_TRUE(black_->Received().empty());
    referee.Site(kSiteRefereeVerdict, {c.verdict});
    Pump();
    EXPECT_FALSE(core_.FindTable(1)->Running());
    for (RawHost* host : {red_, black_, &watcher, &referee}) {
      const V seen = Describe(host->Received());
      ASSERT_GE(seen.size(), 2u);
      EXPECT_EQ(seen[0], c.result);  // no result event: the verdict is the server's word
      EXPECT_EQ(seen[1], "stopped");
      EXPECT_EQ(std::count(seen.begin(), seen.end(), c.result), 1);
    }
  }
}

TEST_F(TolvicEndTest, ATimeRuleBetweenGamesIsProposedAndAnswered) {
  red_->Received();
  black_->Received();
  const Payload proposal = WriteRuleProposal({{16, 600000, 30000, 30000}, 1, 0});
  red_->Site(kSiteRuleProposal, proposal);
  Pump();
  const auto asked = black_->Received();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].event, kEventRuleProposal);
  EXPECT_EQ(asked[0].payload, proposal);
  black_->Site(kSiteRulesRefused);
  Pump();
  EXPECT_EQ(Describe(red_->Received()), (V{"event 12:"}));
  red_->Site(kSiteRuleProposal, WriteRuleProposal({{16, 600000, 30000, 30000}, 0, 1}));
  Pump();
  black_->Received();
  black_->Site(kSiteRulesAccepted);
  Pump();
  Payload limits;
  AppendTimeLimits(limits, {16, 600000, 30000, 30000});
  for (RawHost* host : {red_, black_}) {
    const auto told = host->Received();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().event, kEventTimeLimits);
    EXPECT_EQ(told.back().payload, limits);
  }
  EXPECT_EQ(core_.FindTable(1)->options.rule.gameMs, 600000);
}

TEST_F(TolvicEndTest, ABadFrameDropsItsConnectionAndNoOther) {
  StartGame(*red_, *black_);
  struct Case {
    const char* what;
    std::function<Payload(RawHost&)> frame;
  } cases[] = {
      {"empty", [](RawHost&) { return Payload{}; }},
      {"no such message", [](RawHost&) { return Payload{99, 1, 2}; }},
      {"a second hello", [](RawHost&) { return wire::Write(wire::Hello{wire::Wish::kAny, 1, 5, false, "x"}); }},
      {"a site command of no number", [](RawHost&) { return wire::Write(wire::SiteCmdUp{99, {}}); }},
      {"a draw answer of two bytes", [](RawHost&) { return wire::Write(wire::SiteCmdUp{kSiteDrawAnswer, {1, 1}}); }},
      {"a move limit of 3", [](RawHost&) { return wire::Write(wire::SiteCmdUp{kSiteMoveLimitDraw, {3}}); }},
      {"a rule proposal of 23 bytes",
       [](RawHost&) { return wire::Write(wire::SiteCmdUp{kSiteRuleProposal, Payload(23, 0)}); }},
      {"a move off the board", [](RawHost& h) { return h.LinkFrame(kLinkMove, {1, 1, 9, 0, 0, 12, 0, 0, 0, 0}); }},
      {"a link frame out of its chain",
       [](RawHost&) { return wire::Write(wire::LinkFrameUp{kLinkReady, {0x11, 0x11}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawHost& rogue = Add(wire::Wish::kWatch, "rogue", 66);
    rogue.Link(kLinkReady);  // starts its chain (a watcher's ready is refused, not bad)
    Pump();
    rogue.Received();
    const size_t before = LogCount("bad frame");
    rogue.Send(c.frame(rogue));
    Pump();
    Pump();
    rogue.Received();
    EXPECT_TRUE(rogue.closed);
    EXPECT_EQ(LogCount("bad frame"), before + 1);
  }
  // The players' game went on.
  red_->Move(0, 7, 7, 4, 7);
  Pump();
  EXPECT_EQ(Describe(black_->Received()).back(), "event 1: 0 7 7 4 7 208 7 0 0");
}

}  // namespace
}  // namespace tolvic::server::testing
