// The host's network player: login over a link, its network thread, the record updates of its
// own packet handling, copies behind one lock, and a stop that cannot lock up the GUI thread.
#include "hosts/kerrowv2/player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "hosts/kerrowv2/queue_link.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "platform/testing/reset.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using namespace kerrowv2::server;

// Its ProcessPacket runs on the network thread while the test thread reads the result, so `types`
// is touched only under `m`.
class RecordingPlayer : public CPlayer {
 public:
  // The thread has to stop here and not in the base destructor: by then `hook`, `m` and `types`
  // would be destroyed while a packet could still be using them.
  ~RecordingPlayer() override { Disconnect(); }
  void ProcessPacket(uint32_t type, CSerBuffer& buffer) override {
    CPlayer::ProcessPacket(type, buffer);
    // This override owns the buffer it is given and must free it after the base has read it. Only
    // a heap buffer may therefore arrive here.
    delete &buffer;
    // Runs before the type is recorded and without holding `m`, so a hook that blocks does not
    // also block Types().
    if (hook) hook(type);
    std::lock_guard lock(m);
    types.push_back(type);
  }
  std::vector<uint32_t> Types() {
    std::lock_guard lock(m);
    return types;
  }
  std::function<void(uint32_t)> hook;

 private:
  std::mutex m;
  std::vector<uint32_t> types;
};

// Answers the login with the given seat.
void AnswerLogin(kerrowv2::PacketQueueLink& link, int32_t result = 0) {
  // Runs inside the link's Send on the sending thread, after the link has released its lock, which
  // is why Push can be called from here.
  link.SetResponder([&link, result](const std::vector<uint8_t>& packet) {
    LoginReq req;
    if (!Decode(packet, req)) return;
    LoginAck ack;
    ack.result = result;
    ack.serverName = "room";
    ack.serverId = 7;
    ack.userId = req.userId;
    ack.table = req.table;
    ack.chair = req.chair;
    link.Push(Encode(ack));
  });
}

void Apply(CPlayer& player, const Bytes& packet) {
  CSerBuffer buffer;
  buffer.Write(packet.data(), static_cast<uint32_t>(packet.size()));
  // Write leaves the position behind the last byte; without the rewind, reading the header would
  // fail at once.
  buffer.SetPos(0);
  // The qualified call skips virtual dispatch. An override such as RecordingPlayer's would delete
  // this buffer, which lives on the stack.
  player.CPlayer::ProcessPacket(HallPacketType(packet), buffer);
}

TEST(Player, LoginGivesServerInfoAndOwnSeatThenPacketsFlow) {
  kerrowv2::PacketQueueLink link;
  AnswerLogin(link);
  RecordingPlayer player;
  ASSERT_TRUE(player.Connect(&link, {"me", 1001, 5, 1}));
  EXPECT_EQ(player.GetOwnUserId(), 1001);
  EXPECT_EQ(player.GetOwnTable(), 5);
  EXPECT_EQ(player.GetOwnChair(), 1);
  EXPECT_EQ(player.GetGSInfo().serverId, 7);
  EXPECT_EQ(player.GetUserName(1001), "me");
  // The login answer was packet 1, so `last` is 2 and the loop below waits for 3. Handled()
  // reaches 3 once the network thread has finished the third packet and come back for another.
  const uint64_t last = link.Push(Encode(UserStateNot{1001, USER_STATE_READY, 0}));
  link.Push(EncodeBare(kGameReadyNot));
  while (link.Handled() < last + 1) std::this_thread::yield();
  EXPECT_EQ(player.Types(), (std::vector<uint32_t>{154, 267}));
  EXPECT_EQ(player.GetUserRecord(1001).state, USER_STATE_READY);
  player.Disconnect();
  EXPECT_FALSE(player.IsRunning());
}

TEST(Player, RefusedOrSilentLoginsFail) {
  kerrowv2::PacketQueueLink refused;
  AnswerLogin(refused, 3);
  RecordingPlayer a;
  EXPECT_FALSE(a.Connect(&refused, {"me", 1, 0, 0}));
  EXPECT_FALSE(a.IsRunning());
  kerrowv2::PacketQueueLink silent;
  RecordingPlayer b;
  // No responder is set, so nothing is ever pushed; Connect has to give up by itself and close the
  // link.
  EXPECT_FALSE(b.Connect(&silent, {"me", 1, 0, 0}, 50));
  EXPECT_TRUE(silent.IsClosed());
}

TEST(Player, OwnPacketHandlingKeepsTheRecords) {
  CPlayer player;
  player.SetServerInfo(ptGServerInfo{});
  player.SetOwnSeat(1001, 5, 0);
  // User 1002 has no sitting state yet, so state 0 makes it seated and puts its id at index 1 of
  // the table's two seats.
  Apply(player, Encode(SeatUserNot{5, 1, 0, 1002, "rival"}));
  EXPECT_EQ(player.GetTableRecord(5).seats, (std::vector<int>{0, 1002}));
  EXPECT_EQ(player.GetUserRecord(1002).state, USER_STATE_SEATED);
  EXPECT_EQ(player.GetUserName(1002), "rival");
  Apply(player, Encode(SeatUserNot{5, 9, 0, 1003, "x"}));  // chair out of range: ignored
  // The packet is dropped before a record is touched, so the table still reads -1.
  EXPECT_EQ(player.GetUserRecord(1003).table, -1);
  // Playing is a state that sits, so this update also takes seat 0.
  Apply(player, Encode(UserTableInfoNot{1001, 0, USER_STATE_PLAYING, 0, 5}));
  EXPECT_EQ(player.GetTableRecord(5).seats[0], 1001);
  Apply(player, Encode(UserGameStateNot{5, 1, 11, 22}));
  EXPECT_EQ(player.GetTableRecord(5).gameValue, 1);
  EXPECT_EQ(player.GetTableRecord(5).value2, 22);
  Apply(player, Encode(UserListNot{1002, false, {{"Score", 1500}, {"Face", 3}, {"Other", 9}}}));
  EXPECT_EQ(player.GetUserRecord(1002).score, 1500);
  EXPECT_EQ(player.GetUserRecord(1002).face, 3);
  // Watching does not sit: the user's table becomes 6, but both seats there stay 0.
  Apply(player, Encode(TableUserListNot{{{1004, 1, USER_STATE_WATCHING, 6, 0}}}));
  EXPECT_EQ(player.GetUserRecord(1004).table, 6);
  EXPECT_EQ(player.GetTableRecord(6).seats, (std::vector<int>{0, 0}));
  Apply(player, Encode(TableSeatNot{5, 1}));
  EXPECT_EQ(player.GetTableRecord(5).seats[1], 0);
  // State 1 empties the seat only if this user holds it, then places the user at (-1, -1). As 1001
  // is the own user, the own seat follows.
  Apply(player, Encode(SeatUserNot{5, 0, 1, 1001, ""}));  // the own user stands up
  EXPECT_EQ(player.GetOwnTable(), -1);
  EXPECT_EQ(player.GetOwnChair(), -1);
  // A count larger than the bytes present ends with the bytes.
  Bytes huge = Encode(TableUserListNot{{{1005, 0, 3, 7, 0}}});
  // The header fills bytes 0 to 7 and the count bytes 8 to 11, so the count becomes 4294967295.
  // The loop reads the one 20-byte entry and stops with 0 bytes remaining.
  huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;
  Apply(player, huge);
  EXPECT_EQ(player.GetUserRecord(1005).table, 7);
}

TEST(Player, GameFlagsResetTogether) {
  CPlayer player;
  player.SetGameFlag(GAME_FLAG_START_REQUESTED, true);
  player.SetGameFlag(GAME_FLAG_IN_GAME, true);
  player.SetGameFlag(GAME_FLAG_COUNT, true);  // out of range: nothing
  EXPECT_TRUE(player.GetGameFlag(GAME_FLAG_IN_GAME));
  player.ResetGameFlags();
  EXPECT_FALSE(player.GetGameFlag(GAME_FLAG_START_REQUESTED));
  EXPECT_FALSE(player.GetGameFlag(GAME_FLAG_IN_GAME));
}

std::atomic<int> g_Handled{0};

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) ++g_Handled;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The hook blocks the network thread in SendMessage to a window of this thread, and that call
// returns only when this thread handles the message. A Disconnect that merely joined the thread
// would deadlock.
TEST(Player, StoppingFromTheGuiThreadServesItsPendingSend) {
  platform::testing::ResetThisThread();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &CountingProc;
  wc.lpszClassName = "KerrowV2PlayerTest";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "KerrowV2PlayerTest", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  kerrowv2::PacketQueueLink link;
  AnswerLogin(link);
  RecordingPlayer player;
  std::atomic<bool> sending{false};
  // Set before Connect, because the network thread reads `hook` without a lock. It refers to
  // locals that are destroyed before `player`, so Disconnect must come before the test ends.
  player.hook = [&](uint32_t) {
    sending = true;
    SendMessageA(window, WM_USER + 1, 0, 0);
  };
  ASSERT_TRUE(player.Connect(&link, {"me", 1, 0, 0}));
  link.Push(EncodeBare(kGameReadyNot));
  while (!sending) std::this_thread::yield();
  player.Disconnect();  // must not wait forever for the network thread blocked in SendMessage
  // This thread handles no messages in its waiting loop, so a count of 1 shows that Disconnect
  // served the send.
  EXPECT_EQ(g_Handled.load(), 1);
  DestroyWindow(window);
}

}  // namespace
