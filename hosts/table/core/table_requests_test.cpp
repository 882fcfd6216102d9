// Requests and answers through the queue: one table of cases, each from a position, a request,
// and an answer, to what both players are told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/table/testing/queue_table.h"

namespace table {
namespace {

using ::testing::ElementsAre;
using testing::QueueTable;
using Lines = std::vector<std::string>;

// Move means the answerer plays on instead of answering; None means it sends nothing, as for
// requests the core refuses outright.
enum class Reply { Agree, Refuse, Move, None };

// Expected lines are kept by who asks, not by color, so a row with redAsks false lists black's
// lines first.
struct Case {
  const char* name;
  std::vector<const char*> plies;  // played first, red from the start
  bool redAsks;
  RequestKind kind;
  // Goes into the request frame whatever the kind; 0 leaves the count to the core. After four
  // plies red is to move and its last move is ply 3, so plies 3 and 4 go: "undone 2 keep 2".
  int undoPlies;
  Reply reply;
  Lines asker;     // after the request and the reply
  Lines answerer;
};

// The times in the move lines come from the default rule of 1200000 ms: after one move each, both
// sides show 1198000, so a move costs 2000 ms here. Black's undo after red's single ply is
// refused, since there is no black move to take back, and red hears nothing of it.
const Case kCases[] = {
    {"draw agreed", {"h2e2", "h9g7"}, true, RequestKind::Draw, 0, Reply::Agree,
     {"answer draw agreed", "result agreed draw winner none by red plies 2", "seat 1 red seated", "seat 2 black seated"},
     {"asked draw by red", "result agreed draw winner none by red plies 2", "seat 1 red seated", "seat 2 black seated"}},
    {"draw refused", {"h2e2"}, false, RequestKind::Draw, 0, Reply::Refuse,
     {"answer draw declined"},
     {"asked draw by black"}},
    {"draw offer lapses when the opponent moves", {"h2e2"}, true, RequestKind::Draw, 0, Reply::Move,
     {"answer draw lapsed", "move 2 black h9g7 1198000 1198000", "turn red"},
     {"asked draw by red", "move 2 black h9g7 1198000 1198000", "turn red"}},
    {"undo on the own turn takes two plies", {"h2e2", "h9g7", "h0g2", "i9h9"}, true, RequestKind::Undo, 0, Reply::Agree,
     {"answer undo agreed", "undone 2 keep 2", "turn red"},
     {"asked undo by red plies 2", "undone 2 keep 2", "turn red"}},
    {"undo right after the own move takes one", {"h2e2", "h9g7", "h0g2"}, true, RequestKind::Undo, 0, Reply::Agree,
     {"answer undo agreed", "undone 1 keep 2", "turn red"},
     {"asked undo by red plies 1", "undone 1 keep 2", "turn red"}},
    {"undo of a given count", {"h2e2", "h9g7", "h0g2", "i9h9"}, false, RequestKind::Undo, 3, Reply::Agree,
     {"answer undo agreed", "undone 3 keep 1", "turn black"},
     {"asked undo by black plies 3", "undone 3 keep 1", "turn black"}},
    {"undo refused", {"h2e2", "h9g7"}, false, RequestKind::Undo, 0, Reply::Refuse,
     {"answer undo declined"},
     {"asked undo by black plies 1"}},
    {"undo with no own move to take back", {"h2e2"}, false, RequestKind::Undo, 0, Reply::None,
     {"refused bad argument: undo request"}, {}},
    {"draw before any game", {}, true, RequestKind::Draw, 0, Reply::None, {}, {}},
    {"seat change during a game", {"h2e2"}, true, RequestKind::SeatChange, 0, Reply::None,
     {"refused game running: seat change request"}, {}},
};

// Each row gets a table of its own, so no pending request or count carries over from the row
// before.
TEST(TableRequests, RequestsAndAnswers) {
  for (const Case& c : kCases) {
    QueueTable t;
    const std::size_t red = t.AddClient(Role::Red);
    const std::size_t black = t.AddClient(Role::Black);
    // The row is recognized by its name, so renaming it in the table would start a game and change
    // the outcome.
    const bool needsGame = std::string(c.name) != "draw before any game";
    if (needsGame) t.StartGame(red, black);
    bool redToMove = true;
    for (const char* m : c.plies) {
      t.Move(redToMove ? red : black, m);
      redToMove = !redToMove;
    }
    // Reading a queue empties it. The seating, start and setup lines are dropped here, which
    // leaves the request and its reply for the comparison.
    t.Lines(red), t.Lines(black);
    const std::size_t asker = c.redAsks ? red : black;
    const std::size_t answerer = c.redAsks ? black : red;
    t.Send(asker, plain::RequestFrame(c.kind, c.undoPlies));
    if (c.reply == Reply::Agree || c.reply == Reply::Refuse)
      t.Send(answerer, plain::AnswerFrame(c.kind, c.reply == Reply::Agree));
    // The move is fixed, so a row with Reply::Move needs a position where the answerer is black,
    // is to move and still has its piece on h9.
    if (c.reply == Reply::Move) t.Move(answerer, "h9g7");
    const Lines askerLines = t.Lines(asker);
    // The row's own lists are empty and are not compared; the single refusal is spelled out here,
    // and the answerer's queue is not read.
    if (!needsGame) {
      EXPECT_THAT(askerLines, ElementsAre("refused no game: draw request")) << c.name;
      continue;
    }
    EXPECT_EQ(askerLines, c.asker) << c.name;
    EXPECT_EQ(t.Lines(answerer), c.answerer) << c.name;
  }
}

// Follows one draw request from red through wrong tries by all three clients. It stays pending
// through each refusal, as the end shows: black can still decline it, and red is told.
TEST(TableRequests, OnePendingRequestAndOnlyTheRecipientAnswers) {
  QueueTable t;
  const std::size_t red = t.AddClient(Role::Red);
  const std::size_t black = t.AddClient(Role::Black);
  const std::size_t watcher = t.AddClient(Role::Watcher);
  t.StartGame(red, black);
  t.Move(red, "h2e2");
  t.Lines(red), t.Lines(black), t.Lines(watcher);
  t.Send(red, plain::RequestFrame(RequestKind::Draw));
  // The table holds one request at a time, whatever its kind, so black's undo is turned down as
  // busy and red is not asked. Black's queue then has red's question and its own refusal, in that
  // order.
  t.Send(black, plain::RequestFrame(RequestKind::Undo));
  EXPECT_THAT(t.Lines(black), ElementsAre("asked draw by red", "refused busy: undo request"));
  t.Send(red, plain::AnswerFrame(RequestKind::Draw, true));  // the asker cannot answer itself
  EXPECT_THAT(t.Lines(red), ElementsAre("refused nothing pending: draw answer"));
  // The watcher is told it is not a player rather than that the table is busy, although red's draw
  // is still open: the role counts before the pending request.
  t.Send(watcher, plain::RequestFrame(RequestKind::Draw));
  EXPECT_THAT(t.Lines(watcher), ElementsAre("refused not a player: draw request"));
  // An answer has to name the kind that is pending. This one does not, and it leaves the draw in
  // place for the next answer.
  t.Send(black, plain::AnswerFrame(RequestKind::Undo, true));  // wrong kind
  EXPECT_THAT(t.Lines(black), ElementsAre("refused nothing pending: undo answer"));
  t.Send(black, plain::AnswerFrame(RequestKind::Draw, false));
  EXPECT_THAT(t.Lines(red), ElementsAre("answer draw declined"));
}

// Declined requests use up the limit as well: with drawLimit 2 the first two get black's answer
// and the third gets a refusal.
TEST(TableRequests, PerGameLimits) {
  TableOptions options;
  options.drawLimit = 2;
  QueueTable t(options);
  const std::size_t red = t.AddClient(Role::Red);
  const std::size_t black = t.AddClient(Role::Black);
  t.StartGame(red, black);
  t.Lines(red);
  // In the third round nothing is pending when black answers. What black is told goes to its own
  // queue, which is not read here.
  for (int i = 0; i < 3; ++i) {
    t.Send(red, plain::RequestFrame(RequestKind::Draw));
    t.Send(black, plain::AnswerFrame(RequestKind::Draw, false));
  }
  EXPECT_THAT(t.Lines(red), ElementsAre("answer draw declined", "answer draw declined",
                                        "refused limit reached: draw request"));
}

// The clients are a and b, not red and black, because the first agreement swaps their sides.
TEST(TableRequests, SeatChangeAndTimeRuleBetweenGames) {
  QueueTable t;
  const std::size_t a = t.AddClient(Role::Red);
  const std::size_t b = t.AddClient(Role::Black);
  t.Lines(a), t.Lines(b);
  t.Send(b, plain::RequestFrame(RequestKind::SeatChange));
  t.Send(a, plain::AnswerFrame(RequestKind::SeatChange, true));
  EXPECT_THAT(t.Lines(b), ElementsAre("answer seat change agreed", "seat 2 red seated", "seat 1 black seated"));
  // Participants are numbered in the order they were added, so 2 is b.
  EXPECT_EQ(t.core.RoleOf(2), Role::Red);
  t.Lines(a);

  t.Send(a, plain::RequestFrame(RequestKind::TimeRule, 0, {300000, 30000, 10000}));
  EXPECT_THAT(t.Lines(b), ElementsAre("asked time rule by black"));
  t.Send(b, plain::AnswerFrame(RequestKind::TimeRule, true));
  EXPECT_THAT(t.Lines(a), ElementsAre("answer time rule agreed", "rule 300000/30000/10000"));
  // b comes first because StartGame takes red, then black. The new game has to run on the agreed
  // rule, not on the default the table began with.
  t.StartGame(b, a);
  EXPECT_EQ(t.core.FindTable(1)->game->rule, (TimeRule{300000, 30000, 10000}));
}

TEST(TableRequests, ARequestTheRecipientsEndCannotCarry) {
  QueueTable t;
  const std::size_t red = t.AddClient(Role::Red);
  // A participant whose end knows no seat change (kv2's hall packets have none).
  struct Quiet final : Participant {} quiet;
  // The empty last field is the capabilities, where a plain session passes Capabilities::All().
  // With nothing claimed there, red's request is refused at once instead of waiting for an answer.
  ParticipantInfo info{"kv2 seat", 7, false, {}};
  const ParticipantId black = t.core.Add(quiet, info);
  t.core.Join(black, 1, Role::Black);
  t.Lines(red);
  t.Send(red, plain::RequestFrame(RequestKind::SeatChange));
  EXPECT_THAT(t.Lines(red), ElementsAre("refused not supported: seat change request"));
  // Locals are destroyed in reverse order, so `quiet` ends before `t`; without this call the core
  // would still list a participant that no longer exists.
  t.core.Remove(black);  // before `quiet` goes
}

TEST(TableRequests, TimeRuleNegotiationAtTheStart) {
  struct Step {
    bool byRed;
    std::vector<std::uint8_t> frame;
  };
  TableOptions options;
  options.negotiation = Negotiation::ProposeAndAnswer;
  QueueTable t(options);
  const std::size_t red = t.AddClient(Role::Red);
  const std::size_t black = t.AddClient(Role::Black);
  t.Lines(red), t.Lines(black);
  t.StartGame(red, black);
  EXPECT_THAT(t.Lines(black), ElementsAre("seat 1 red ready", "seat 2 black ready", "seat 1 red playing",
                                          "seat 2 black playing", "start 1 black negotiating",
                                          "negotiation red proposes 1200000/60000/30000"));
  // The game has started but is still negotiating, so even red's proper first move is refused.
  // Just the last line is checked, because the start lines are still in red's queue.
  t.Move(red, "h2e2");
  EXPECT_THAT(t.Lines(red).back(), "refused not allowed: move h2e2");
  t.Send(black, plain::RequestFrame(RequestKind::TimeRule, 0, {600000, 30000, 20000}));
  EXPECT_THAT(t.Lines(black).back(), "refused not allowed: time-rule proposal by black");
  t.Send(red, plain::RequestFrame(RequestKind::TimeRule, 0, {600000, 30000, 20000}));
  t.Send(black, plain::AnswerFrame(RequestKind::TimeRule, false));
  // "black answers" announces the rule now put to black, not black's reply. After the refusal the
  // offer returns to the table's 1200000/60000/30000, and the refused numbers are dropped.
  EXPECT_THAT(t.Lines(red), ElementsAre("negotiation black answers 600000/30000/20000", "answer time rule declined",
                                        "negotiation red proposes 1200000/60000/30000"));
  t.Send(red, plain::RequestFrame(RequestKind::TimeRule, 0, {900000, 30000, 20000}));
  t.Send(black, plain::AnswerFrame(RequestKind::TimeRule, true));
  EXPECT_THAT(t.Lines(black), ElementsAre("negotiation black answers 600000/30000/20000",
                                          "negotiation red proposes 1200000/60000/30000",
                                          "negotiation black answers 900000/30000/20000",
                                          "negotiation settled 900000/30000/20000", "turn red"));
  // The move refused earlier is accepted now. Red's agreed 900000 less 2000 for the move gives
  // 898000, and black's time is untouched.
  t.Move(red, "h2e2");
  EXPECT_THAT(t.Lines(black), ElementsAre("move 1 red h2e2 898000 900000", "turn black"));
}

TEST(TableRequests, NegotiationDismissed) {
  TableOptions options;
  options.negotiation = Negotiation::ProposeAndAnswer;
  QueueTable t(options);
  const std::size_t red = t.AddClient(Role::Red);
  const std::size_t black = t.AddClient(Role::Black);
  t.StartGame(red, black);
  t.Lines(black);
  // Called on the core with the table id, without a frame from either client. It ends the game
  // with no winner after 0 plies, and both players go from playing back to seated.
  t.core.DismissNegotiation(1);
  EXPECT_THAT(t.Lines(black), ElementsAre("negotiation dismissed 1200000/60000/30000",
                                          "result dismissed winner none by red plies 0", "seat 1 red seated",
                                          "seat 2 black seated"));
}

}  // namespace
}  // namespace table
