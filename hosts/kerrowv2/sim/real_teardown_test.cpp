// dravo-kv2 (the adapter with the real game client) closed or unloaded in the middle of
// things: while a move animates, while a result waits for its animation or runs it, with a
// game running; and a game that ends because the other player left (the client's box, then
// the table closes). Each leaves no window, no thread and nothing in the log behind.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/testing/real_client_support.h"
#include "hosts/kerrowv2/sim/testing/scripted_table.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"

namespace {

namespace server = kerrowv2::server;
namespace game = kerrowv2::server::game;
using namespace kerrowv2::sim::testing;

constexpr int32_t kRed = 1002, kRival = 1004;

// Where the game stands when the table goes.
enum class Moment { kGameRunning, kMoveAnimating, kResultWaiting, kResultAnimating };

struct TeardownCase {
  const char* name;
  Moment moment;
  bool closeFirst;  // the player closes the table before the host unloads
};

class RealTeardown : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(RealTeardown, LeavesNothingBehind) {
  const TeardownCase& c = GetParam();
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  glog.Clear();
  const int threadsBefore = ThreadsOfThisProcess();
  {
    kerrowv2::sim::SimConfig config = RealClientConfig(KV2_PLUGIN);
    config.login.chair = 1;
    kerrowv2::sim::HostSimulator sim(config);
    ASSERT_TRUE(sim.Load()) << sim.Error();
    ScriptedTable table(sim, kTable);
    ASSERT_TRUE(table.Open({{0, kRed, "red"}, {1, kMe, "me"}}));
    table.StartGame(2, {kRed, kMe});
    const uint64_t moveMs = static_cast<uint64_t>(sim.Skin()->MoveMs());
    switch (c.moment) {
      case Moment::kGameRunning:
        table.OpponentMoves("h2e2");
        break;
      case Moment::kMoveAnimating:
        table.OpponentMoves("h2e2", false);
        sim.Advance(100 + moveMs / 2);  // the pump has handed it over; the piece is on its way
        ASSERT_FALSE(sim.Idle());
        break;
      case Moment::kResultWaiting:
        table.EndGame(1, 5, -5, false);
        sim.Advance(500);  // the loss is 1.5 s away
        break;
      case Moment::kResultAnimating:
        table.EndGame(1, 5, -5, false);
        sim.Advance(2000);  // the loss animates
        ASSERT_FALSE(sim.Idle());
        break;
    }
    if (c.closeFirst) {
      ASSERT_TRUE(sim.ClickButton("", "CloseWindow"));
      for (int i = 0; i < 10 && sim.GameWindow() != nullptr; ++i) sim.Advance(40);
      EXPECT_EQ(sim.GameWindow(), nullptr);
      EXPECT_EQ(kerrowv2::HostCalls::Starting("CloseGame 0").size(), 1u);
    }
    sim.Unload();
    EXPECT_EQ(kerrowv2::HostCalls::Starting("CDlgGame::OnDestroy").size(), 1u);
    EXPECT_EQ(TroubleInTheLog(), std::vector<std::string>{});
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RealTeardown,
    ::testing::Values(TeardownCase{"CloseDuringAMoveAnimation", Moment::kMoveAnimating, true},
                      TeardownCase{"CloseWhileTheResultWaits", Moment::kResultWaiting, true},
                      TeardownCase{"CloseDuringTheResultAnimation", Moment::kResultAnimating, true},
                      TeardownCase{"UnloadWithAGameRunning", Moment::kGameRunning, false},
                      TeardownCase{"UnloadDuringAMoveAnimation", Moment::kMoveAnimating, false},
                      TeardownCase{"UnloadWhileTheResultWaits", Moment::kResultWaiting, false}),
    [](const ::testing::TestParamInfo<TeardownCase>& p) { return std::string(p.param.name); });

// While the box is open the network thread's packets still get through (the box serves the
// sends that hand them to the game window); the box is answered once one has.
TEST(RealOpponentLeft, TheClientSaysSoAndClosesTheTable) {
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  glog.Clear();
  kerrowv2::sim::HostSimulator sim(RealClientConfig(KV2_PLUGIN));
  platform::testing::MessageBoxScript boxes;
  uint64_t pushed = 0;
  const auto opened = std::chrono::steady_clock::now();
  boxes.AnswerWhen([&](const platform::testing::ShownBox&) -> std::optional<int> {
    if (pushed == 0)
      pushed = sim.Link().Push(server::Encode(server::GameSysMessage{kTable, true, "bye"}));
    if (sim.Link().Handled() >= pushed) return IDOK;
    if (std::chrono::steady_clock::now() - opened > std::chrono::seconds(10)) return IDCANCEL;
    return std::nullopt;
  });
  ASSERT_TRUE(sim.Load()) << sim.Error();
  ScriptedTable table(sim, kTable);
  ASSERT_TRUE(table.Open({{0, kMe, "me"}, {1, kRival, "rival"}}));
  table.StartGame(1, {kMe, kRival});
  table.EndGame(game::kResultOpponentLeft, 0, 0);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, platform::text::Utf8ToGbk("对家已离开，游戏自动解散"));
  EXPECT_EQ(boxes.Shown()[0].caption, platform::text::Utf8ToGbk("提示"));
  EXPECT_EQ(boxes.Shown()[0].answer, IDOK);
  for (int i = 0; i < 10 && sim.GameWindow() != nullptr; ++i) sim.Advance(40);
  EXPECT_EQ(sim.GameWindow(), nullptr);
  EXPECT_EQ(kerrowv2::HostCalls::Starting("CloseGame 0").size(), 1u);
  EXPECT_EQ(TroubleInTheLog(), std::vector<std::string>{});
  sim.Unload();
}

}  // namespace
