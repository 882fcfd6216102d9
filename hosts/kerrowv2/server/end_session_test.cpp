// The KerrowV2 end through the in-process queue with raw hosts: the login and the host
// records, the game packets held until the game window is up, the start, moves, refusals,
// requests and answers, late joiners, chat, leaving, claims and time-outs. (The same end read
// and written by the kv2 client's own readers and writers: tools/dravo-table.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/testing/end_table.h"

namespace kerrowv2::server {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using testing::EndTable;

// The nine clock values run game time, step time, limit time, each as rule, red, black, so this is
// 1200, 60 and 30 seconds with nothing used yet. Expectations repeat it wherever no time should
// have been charged.
constexpr const char* kStartClocks = "clocks 1200 1200 1200 60 60 60 30 30 30";

// Red (1001) and black (1002) seated, in their game windows and playing; lines read.
struct Started : EndTable {
  // Seats both players through the normal login and start path, so a test that derives from this
  // begins on red's first turn.
  Started() {
    red = AddHost(0, 1001, "red");
    black = AddHost(1, 1002, "black");
    StartGame(red, black);
  }
  // Sends the moves from alternating hosts, starting with whichever side the table says is to
  // move, so it can be called in the middle of a game: after red's h2e2, Play({"h9g7"}) sends from
  // black.
  void Play(const std::vector<const char*>& moves) {
    // The side is asked for once and then flipped locally, so every move given must be one the
    // table accepts; after a refused one the next would come from the wrong player. The game must
    // already exist.
    std::size_t side = core.FindTable(1)->game->ToMove() == table::Side::Red ? red : black;
    for (const char* m : moves) {
      Move(side, m);
      side = side == red ? black : red;
    }
    // Drops what the moves sent to the two players, so the next read holds just what the test does
    // next. A watcher's lines are left in place and have to be read by the test.
    Lines(red), Lines(black);
  }
  std::size_t red = 0, black = 0;
};

// A newcomer is told of everyone already at the table and then of itself, while those already
// there get just the newcomer's records. Lines hands over what arrived since the last read, so the
// order of the reads here matters.
TEST(KerrowV2End, LoginAnswersAndFillsEveryHostsRecords) {
  EndTable t;
  const std::size_t red = t.AddHost(0, 1001, "red");
  EXPECT_THAT(t.Lines(red), ElementsAre("2 ok Dravo seats 2 user 1001 table 1 chair 0", "165 table 1 game 0",
                                        "132 table 1 chair 0 state 0 user 1001 red", "154 user 1001 state 3"));
  const std::size_t black = t.AddHost(1, 1002, "black");
  EXPECT_THAT(t.Lines(black), ElementsAre("2 ok Dravo seats 2 user 1002 table 1 chair 1", "165 table 1 game 0",
                                          "132 table 1 chair 0 state 0 user 1001 red", "154 user 1001 state 3",
                                          "132 table 1 chair 1 state 0 user 1002 black", "154 user 1002 state 3"));
  EXPECT_THAT(t.Lines(red), ElementsAre("132 table 1 chair 1 state 0 user 1002 black", "154 user 1002 state 3"));
  // Chair -1 asks to watch. The answer gives chair 0, red's, and the seat record carries state 2;
  // no 154 record follows for a watcher.
  const std::size_t watcher = t.AddHost(-1, 1003, "watcher");
  EXPECT_THAT(t.Lines(watcher), ElementsAre("2 ok Dravo seats 2 user 1003 table 1 chair 0", "165 table 1 game 0",
                                            "132 table 1 chair 0 state 0 user 1001 red", "154 user 1001 state 3",
                                            "132 table 1 chair 1 state 0 user 1002 black", "154 user 1002 state 3",
                                            "132 table 1 chair 0 state 2 user 1003 watcher"));
  // The host's ready request is ready; both ready start the game (states 4, then 5).
  EXPECT_THAT(t.Lines(black), ElementsAre("132 table 1 chair 0 state 2 user 1003 watcher"));
  t.Ready(red);
  EXPECT_THAT(t.Lines(black), ElementsAre("154 user 1001 state 4"));
  // The second ready is what starts the game; after red's alone, black saw nothing but red's state
  // 4.
  t.Ready(black);
  // The watcher has not been read since its login, so both readies are here too, followed by the
  // start. It gets own 1, the same side as red.
  EXPECT_THAT(t.Lines(watcher), ElementsAre("154 user 1001 state 4", "154 user 1002 state 4", "154 user 1001 state 5", "154 user 1002 state 5",
                                            "165 table 1 game 1", "303 table 1 0 0",
                                            "306/305 first 1 own 1 times 1200 60 30",
                                            std::string("306/307 ") + kStartClocks));
}

TEST(KerrowV2End, BadLoginsAreRefusedAndTheConnectionClosed) {
  // The chair is the last field of a login, so losing two bytes leaves the record short. It is
  // answered with code 1, like a value out of range.
  Bytes cut = Encode(LoginReq{"x", 1005, 1, 1});
  cut.resize(cut.size() - 2);
  struct Case {
    const char* name;
    Bytes login;
    const char* answer;
  };
  // The fields are name, user id, table and chair. Code 1 stands for a bad or unreadable request,
  // 2 for an occupied seat and 3 for a user who is already in. The repeated user asks for a
  // watcher's place, so that the occupied seat cannot be the reason.
  const Case cases[] = {
      {"chair 2", Encode(LoginReq{"x", 1005, 1, 2}), "2 refused 1"},
      {"no user id", Encode(LoginReq{"x", 0, 1, 0}), "2 refused 1"},
      {"table out of range", Encode(LoginReq{"x", 1005, 10000, -1}), "2 refused 1"},
      {"cut short", cut, "2 refused 1"},
      {"a taken seat", Encode(LoginReq{"x", 1005, 1, 0}), "2 refused 2"},
      {"the same user twice", Encode(LoginReq{"x", 1001, 1, -1}), "2 refused 3"},
  };
  // A new table for every case, with user 1001 in chair 0 for the last two cases to collide with.
  for (const Case& c : cases) {
    EndTable t;
    const std::size_t red = t.AddHost(0, 1001, "red");
    // Reads away red's own login records; otherwise the check that red hears nothing would fail on
    // them.
    t.Lines(red);
    const std::size_t host = t.Connect();
    t.Send(host, c.login);
    EXPECT_THAT(t.Lines(host), ElementsAre(c.answer)) << c.name;
    EXPECT_THAT(t.log, Contains(HasSubstr("login refused"))) << c.name;
    EXPECT_THAT(t.Lines(red), IsEmpty()) << c.name;  // nobody hears of a refused login
    t.Send(host, EncodeBare(kGameStartReq));          // closed: nothing more is taken
    // Red never sent a ready itself, so a set flag could come only from the refused host's packet.
    EXPECT_FALSE(t.core.FindTable(1)->redReady) << c.name;
  }
}

TEST(KerrowV2End, PacketsBeforeTheLoginAreDroppedAndLogged) {
  EndTable t;
  const std::size_t host = t.Connect();
  t.Send(host, EncodeBare(kGameStartReq));
  // Three bytes cannot hold a 32-bit packet type, and the log reports such a packet as type 0.
  t.Send(host, Bytes{1, 2, 3});
  EXPECT_THAT(t.Lines(host), IsEmpty());
  EXPECT_THAT(t.log, ElementsAre(HasSubstr("type 4 before the login"), HasSubstr("type 0 before the login")));
  t.Send(host, Encode(LoginReq{"late", 1009, 1, 0}));  // the login still works after them
  EXPECT_THAT(t.Lines(host), Contains("2 ok Dravo seats 2 user 1009 table 1 chair 0"));
}

// rfind with position 0 can match only at the start of the line, so a number further in does not
// count. "306/307 clocks ..." is a game packet by its hall number, while "154 user 1001 state 5"
// is a record and is not.
bool IsGamePacket(const std::string& line) {
  return line.rfind("303", 0) == 0 || line.rfind("304", 0) == 0 || line.rfind("305", 0) == 0 ||
         line.rfind("306", 0) == 0;
}

TEST(KerrowV2End, GamePacketsWaitForTheGameWindow) {
  EndTable t;
  // Red is logged in but has not opened its game window; black has. The start does not wait for
  // red's window, as red's state 5 below shows.
  const std::size_t red = t.AddHost(0, 1001, "red", /*enter=*/false);
  const std::size_t black = t.AddHost(1, 1002, "black");
  t.Ready(red);
  t.Ready(black);
  const Lines before = t.Lines(red);
  EXPECT_THAT(before, Contains("154 user 1001 state 5"));  // records go at once
  EXPECT_EQ(std::count_if(before.begin(), before.end(), IsGamePacket), 0);
  // Entering releases what was held, in the order it was produced: the start packet, the start
  // message, then the clocks.
  t.Enter(red);
  EXPECT_THAT(t.Lines(red), ElementsAre("303 table 1 0 0", "306/305 first 1 own 1 times 1200 60 30",
                                        std::string("306/307 ") + kStartClocks));
}

TEST(KerrowV2End, EachPlayerStartsWithItsOwnSide) {
  EndTable t;
  const std::size_t red = t.AddHost(0, 1001, "red");
  const std::size_t black = t.AddHost(1, 1002, "black");
  t.Ready(red);
  t.Lines(red), t.Lines(black);
  t.Ready(black);
  Lines redLines = t.Lines(red), blackLines = t.Lines(black);
  // The state and table records of the start arrive in the same read; dropping them leaves the
  // packets in which the two players' views differ, here own 1 against own 2.
  std::erase_if(redLines, [](const std::string& l) { return !IsGamePacket(l); });
  std::erase_if(blackLines, [](const std::string& l) { return !IsGamePacket(l); });
  EXPECT_THAT(redLines, ElementsAre("303 table 1 0 0", "306/305 first 1 own 1 times 1200 60 30",
                                    std::string("306/307 ") + kStartClocks));
  EXPECT_THAT(blackLines, ElementsAre("303 table 1 0 0", "306/305 first 1 own 2 times 1200 60 30",
                                      std::string("306/307 ") + kStartClocks));
}

TEST(KerrowV2End, AMoveGoesToAllWithTheEndsCellsThenTheTurn) {
  Started g;
  const std::size_t watcher = g.AddHost(-1, 1003, "watcher");
  g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
  // Letters a to i become columns 0 to 8 and rank n becomes row 9 - n, so h2 is r7c7 and e2 is
  // r7c4. After the colon come side and piece type, 0/0 being an empty square.
  g.Move(g.red, "h2e2");
  // Red's game time drops from 1200 to 1198 for the two seconds of the move, while its step and
  // limit times are back at 60 and 30. The 307 message after it repeats the same clocks for the
  // next turn.
  const Lines first = {"306/309 side 1 r7c7:1/6 r7c4:0/0 clocks 1200 1198 1200 60 60 60 30 30 30",
                       "306/307 clocks 1200 1198 1200 60 60 60 30 30 30"};
  EXPECT_EQ(g.Lines(g.red), first);
  EXPECT_EQ(g.Lines(g.black), first);
  EXPECT_EQ(g.Lines(watcher), first);
  // Black's reply also empties both players' lines, so the read below holds the capture alone. By
  // then red has used 2 + 2 seconds and black 2, hence 1196 and 1198.
  g.Play({"h9g7"});
  g.Move(g.red, "e2e6");  // the capture: the target cell names the soldier taken
  EXPECT_THAT(g.Lines(g.black), ElementsAre("306/309 side 1 r7c4:1/6 r3c4:2/7 clocks 1200 1196 1198 60 60 60 30 30 30",
                                            "306/307 clocks 1200 1196 1198 60 60 60 30 30 30"));
}

TEST(KerrowV2End, RefusedMovesAreLoggedNeverRelayed) {
  // Builds a move payload from plain ints; the casts are needed because brace initialisation
  // refuses to narrow an int variable to a byte. The target's side and type stay 0, as the sender
  // does not say what stands there.
  auto cells = [](int fr, int fc, int fs, int ft, int tr, int tc) {
    auto b = [](int v) { return static_cast<uint8_t>(v); };
    return game::Encode(game::Move{{b(fr), b(fc), b(fs), b(ft)}, {b(tr), b(tc), 0, 0}});
  };
  struct Case {
    const char* name;
    int mover;  // 0 red, 1 black, 2 watcher
    Bytes payload;
    const char* logged;
    bool unlocked;  // the mover's board is freed again (it was its turn)
  };
  // A readable move from red on its own turn is answered with the clocks, and that frees its
  // board. Out of turn, from a watcher or unreadable, it leaves just a log line. The first and
  // fourth cases send the same payload and differ in who sends it.
  const Case cases[] = {
      {"black out of turn", 1, cells(0, 7, 2, 3, 2, 6), "out of turn", false},
      {"a watcher", 2, cells(7, 7, 1, 6, 7, 4), "from a watcher", false},
      {"an empty square", 0, cells(5, 4, 0, 0, 4, 4), "without a piece of red", true},
      {"black's piece", 0, cells(0, 7, 2, 3, 2, 6), "without a piece of red", true},
      {"off the board", 0, cells(12, 7, 1, 6, 7, 4), "off the board", true},
      {"cut short", 0, Bytes{7, 7, 1, 6, 7}, "unreadable move", false},
  };
  for (const Case& c : cases) {
    Started g;
    const std::size_t watcher = g.AddHost(-1, 1003, "watcher");
    g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
    const std::size_t mover = c.mover == 0 ? g.red : c.mover == 1 ? g.black : watcher;
    g.log.clear();
    g.Game(mover, game::kMove, c.payload);
    EXPECT_THAT(g.log, Contains(HasSubstr(c.logged))) << c.name;
    // The clocks are still the starting ones, so a refusal costs the mover no time here.
    const Lines expected = c.unlocked ? Lines{std::string("306/307 ") + kStartClocks} : Lines{};
    EXPECT_EQ(g.Lines(mover), expected) << c.name;
    for (std::size_t other : {g.red, g.black, watcher}) {
      if (other != mover) {
        EXPECT_THAT(g.Lines(other), IsEmpty()) << c.name;
      }
    }
    // Whatever was logged or answered, the move must not have entered the game's record.
    EXPECT_TRUE(g.core.FindTable(1)->game->moves.empty()) << c.name;
  }
}

TEST(KerrowV2End, RequestsAndAnswers) {
  struct Message {
    uint32_t subType;
    Bytes payload;
  };
  const Message undo{game::kRepentRequest, {}}, draw{game::kDrawRequest, {}}, resign{game::kResign, {}};
  const Message undoYes{game::kRepentAnswer, game::EncodeRepentAnswer({true, 0})};
  const Message undoNo{game::kRepentAnswer, game::EncodeRepentAnswer({false, 0})};
  const Message drawYes{game::kDrawAnswer, game::EncodeDrawAnswer({true, 0})};
  const Message drawNo{game::kDrawAnswer, game::EncodeDrawAnswer({false, 0})};
  // Result 3 is a draw with 0 for both. The table then goes back to game 0 and both players to
  // state 3, the state they had after login.
  const Lines over = {"306/306 result 3 red 0 black 0", "304 table 1", "165 table 1 game 0", "154 user 1001 state 3",
                      "154 user 1002 state 3"};
  // Black resigns in the case that uses this, so the result is 1, a win for red, with 1 and -1 as
  // the values.
  const Lines resigned = {"306/306 result 1 red 1 black -1", "304 table 1", "165 table 1 game 0",
                          "154 user 1001 state 3", "154 user 1002 state 3"};
  struct Case {
    const char* name;
    std::vector<const char*> moves;  // played first, red's move first
    bool redAsks;
    std::vector<Message> asks;
    std::vector<Message> answers;  // by the other player
    Lines asker, other;
  };
  // Lists are compared whole, so an empty one demands silence. An agreed undo leaves red at 1198:
  // the seconds spent are not given back. Black's undo before any move is refused at once without
  // asking red. A second draw offer while the first is open is refused to its sender and not
  // passed on. A draw answer without an offer changes nothing.
  const Case cases[] = {
      {"undo agreed", {"h2e2"}, true, {undo}, {undoYes},
       {"306/314 0", "306/307 clocks 1200 1198 1200 60 60 60 30 30 30"},
       {"306/311 0", "306/314 0", "306/307 clocks 1200 1198 1200 60 60 60 30 30 30"}},
      {"undo refused", {"h2e2"}, true, {undo}, {undoNo}, {"306/313"}, {"306/311 0"}},
      {"undo with nothing of its own to take back", {}, false, {undo}, {}, {"306/313"}, {}},
      {"draw agreed", {"h2e2"}, false, {draw}, {drawYes}, over,
       [&] {
         // The player who was asked sees the offer first and then the same ending as the asker.
         Lines l = over;
         l.insert(l.begin(), "306/316 0");
         return l;
       }()},
      {"draw refused", {"h2e2"}, false, {draw}, {drawNo}, {"306/318"}, {"306/316 0"}},
      {"draw offered twice", {}, true, {draw, draw}, {}, {"306/318"}, {"306/316 0"}},
      {"an answer nobody asked for", {}, true, {}, {drawYes}, {}, {}},
      {"resignation", {"h2e2"}, false, {resign}, {}, resigned, resigned},
  };
  for (const Case& c : cases) {
    Started g;
    g.Play(c.moves);
    const std::size_t asker = c.redAsks ? g.red : g.black, other = c.redAsks ? g.black : g.red;
    for (const Message& m : c.asks) g.Game(asker, m.subType, m.payload);
    for (const Message& m : c.answers) g.Game(other, m.subType, m.payload);
    EXPECT_EQ(g.Lines(asker), c.asker) << c.name;
    EXPECT_EQ(g.Lines(other), c.other) << c.name;
  }
}

TEST(KerrowV2End, LateJoinerGetsTheSceneTheMovesAndTheTurn) {
  Started g;
  g.Play({"h2e2", "h9g7", "e2e6"});
  const std::size_t watcher = g.AddHost(-1, 1003, "watcher");
  Lines lines = g.Lines(watcher);
  std::erase_if(lines, [](const std::string& l) { return !IsGamePacket(l); });
  // A joiner gets 305 instead of 303, then the whole game in one message: every move with its
  // cells and its seconds after the @, here 2 each. The last target cell, 2/7, still names the
  // soldier captured there.
  const Lines scene = {"305 table 1 0 0",
                       "306/210 own 1 first 1 moves r7c7:1/6>r7c4:0/0@2 r0c7:2/3>r2c6:0/0@2 r7c4:1/6>r3c4:2/7@2 "
                       "clocks 1200 1196 1198 60 60 60 30 30 30",
                       "306/307 clocks 1200 1196 1198 60 60 60 30 30 30"};
  EXPECT_EQ(lines, scene);
  g.Enter(watcher);  // a second game window gets the game again
  EXPECT_EQ(g.Lines(watcher), scene);
}

TEST(KerrowV2End, GameMessagesForAnotherTableAreDropped) {
  Started g;
  g.log.clear();
  // This is h2e2, which red could play on table 1 at this point, so the table number alone makes
  // it fail.
  g.Game(g.red, game::kMove, game::Encode(game::Move{{7, 7, 1, 6}, {7, 4, 0, 0}}), /*table=*/2);
  EXPECT_THAT(g.log, ElementsAre(HasSubstr("306/308 for table 2 dropped")));
  EXPECT_THAT(g.Lines(g.black), IsEmpty());
}

TEST(KerrowV2End, ChatGoesToTheTableFromPlayersOnly) {
  Started g;
  const std::size_t watcher = g.AddHost(-1, 1003, "watcher");
  g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
  // The line goes back to its sender as well, so the loop below covers red too.
  g.Send(g.red, Encode(ChatMessageReq{"ALL", "hello"}));
  for (std::size_t host : {g.red, g.black, watcher})
    EXPECT_THAT(g.Lines(host), ElementsAre("136 user 1001 red: hello"));
  g.Send(watcher, Encode(ChatMessageReq{"ALL", "psst"}));
  EXPECT_THAT(g.Lines(g.red), IsEmpty());
  EXPECT_THAT(g.log, Contains(HasSubstr("chat from a watcher dropped")));
}

TEST(KerrowV2End, ADeadConnectionEndsTheGameAsLeft) {
  Started g;
  const std::size_t watcher = g.AddHost(-1, 1003, "watcher");
  g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
  g.Play({"h2e2"});
  // Play empties the two players' lines but not the watcher's, so the move has to be read away
  // here before the full comparison.
  g.Lines(watcher);
  g.Disconnect(g.black);
  // Result 5 still names a winner through the values, 1 for red and -1 for black. Black's
  // departure from the chair, state 1, comes after the game has been closed for everyone.
  const Lines expected = {"306/306 result 5 red 1 black -1", "304 table 1", "165 table 1 game 0",
                          "154 user 1001 state 3", "154 user 1002 state 3", "132 table 1 chair 1 state 1 user 1002 black"};
  EXPECT_EQ(g.Lines(g.red), expected);
  EXPECT_EQ(g.Lines(watcher), expected);
}

TEST(KerrowV2End, AResultOnTheBoardEndsTheGameOnceBothClaimIt) {
  Started g;
  // After this move black is to play, and the result both claim goes to red.
  g.Play({"h2e2"});
  g.Game(g.red, game::kResultReached, {});
  EXPECT_THAT(g.Lines(g.black), IsEmpty());  // the winner's word alone is not enough
  g.Game(g.black, game::kResultReached, {});
  EXPECT_THAT(g.Lines(g.red), Contains("306/306 result 1 red 1 black -1"));
  g.Game(g.black, game::kResultReached, {});  // repeated after the end: nothing
  EXPECT_THAT(g.Lines(g.red), IsEmpty());
}

TEST(KerrowV2End, TimeRunsOutOnTheServersClock) {
  Started g;
  // The step rule is 60 seconds, or 60000 milliseconds, and red is to move from the start. Its
  // 1200 seconds of game time are far from used, so the step time is what runs out.
  g.clock.Advance(60001);  // red's whole step time, and a millisecond
  g.core.Tick();
  EXPECT_THAT(g.Lines(g.black), Contains("306/306 result 2 red -1 black 1"));
}

TEST(KerrowV2End, UnknownPacketsAndMessagesAreLoggedAndTheGameGoesOn) {
  Started g;
  g.log.clear();
  g.Send(g.red, EncodeBare(999));
  g.Game(g.red, 777, {1, 2, 3});
  g.Game(g.red, game::kDrawAnswer, {});  // no agree byte
  g.Game(g.red, game::kSetGameType, game::Encode(game::GameType{game::kGameTypeQuick, {0, 0, 0}}));
  // Four log entries in the order sent, and no more. The last message is well formed and is still
  // ignored.
  EXPECT_THAT(g.log, ElementsAre(HasSubstr("packet of type 999"), HasSubstr("306/777 unknown"),
                                 HasSubstr("unreadable 306/317"), HasSubstr("game type 258 ignored")));
  g.Play({"h2e2"});
  EXPECT_EQ(g.core.FindTable(1)->game->moves.size(), 1u);
}

}  // namespace
}  // namespace kerrowv2::server
