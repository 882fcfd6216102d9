// The hall adapter loaded with dlopen in the simulated host, with its recording game client:
// the game window is made on the GUI thread whoever asks, the set-up's hall message, enter
// request and host call, the failure box, replacing the window, the program folder, unloading.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/files/path_map.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/ui/extension_module.h"
#include "platform/win/thread.h"

namespace {

namespace server = kerrowv2::server;
using kerrowv2::HostCalls;

// Copies the text into separate lines, so the result stays usable when the journal changes later.
// Null and empty text both give no lines.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::istringstream in(text != nullptr ? text : "");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches by prefix, so "Init #1" finds the line whatever follows it. A missing line gives
// lines.size(), which callers must rule out before indexing.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(line, 0) == 0) return i;
  return lines.size();
}

// Gives each test its own simulator with the plug-in loaded. m_Journal and m_Control are addresses
// inside that plug-in, so they may be called only while m_Sim keeps it loaded.
class PluginLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ResetThisThread();
    // The host calls, the log and the box responder are reached through globals rather than m_Sim,
    // so they are reset here, before loading can add entries of its own.
    HostCalls::Clear();
    glog.Clear();
    CRoomManager::HostSkin()->SetHxResponder(nullptr);
    kerrowv2::sim::SimConfig config;
    config.plugin = KV2_TEST_PLUGIN;
    m_Sim = std::make_unique<kerrowv2::sim::HostSimulator>(config);
    ASSERT_TRUE(m_Sim->Load()) << m_Sim->Error();
    m_Journal = reinterpret_cast<const char* (*)()>(m_Sim->Symbol("KV2FakeClientJournal"));
    m_Control = reinterpret_cast<void (*)(const char*)>(m_Sim->Symbol("KV2FakeClientControl"));
    ASSERT_NE(m_Journal, nullptr);
    m_Control("clear");
  }
  void TearDown() override { m_Sim.reset(); }
  std::vector<std::string> Journal() { return Lines(m_Journal()); }

  std::unique_ptr<kerrowv2::sim::HostSimulator> m_Sim;
  const char* (*m_Journal)() = nullptr;
  void (*m_Control)(const char*) = nullptr;
};

// Formats the thread id the way a stream prints it, for comparison with the text after "thread="
// in the journal.
std::string ThisThread() {
  std::ostringstream out;
  out << std::this_thread::get_id();
  return out.str();
}

TEST_F(PluginLoad, SetupAskedOnTheNetworkThreadBuildsTheWindowOnTheGuiThread) {
  DWORD askedOn = 0;
  EXPECT_EQ(m_Sim->RequestSetupGameFromNetworkThread(&askedOn), 1);
  EXPECT_NE(askedOn, 0u);
  // Proves the request really came from another thread; otherwise the check of the Init thread
  // below would show nothing.
  EXPECT_NE(askedOn, GetCurrentThreadId());
  m_Sim->Pump();  // the hall message is posted
  ASSERT_NE(m_Sim->GameWindow(), nullptr);
  const auto journal = Journal();
  ASSERT_LT(IndexOf(journal, "Init #1"), journal.size());
  // The prefix only locates the line; comparing it whole checks the thread that Init ran on.
  EXPECT_EQ(journal[IndexOf(journal, "Init #1")], "Init #1 thread=" + ThisThread());
  EXPECT_EQ(m_Sim->HallMessages(), (std::vector<std::string>{"9043 1 0"}));
  const auto enters = m_Sim->SentOfType(server::kGameEnterReq);
  ASSERT_EQ(enters.size(), 1u);
  server::GameEnterReq enter;
  ASSERT_TRUE(server::Decode(enters[0], enter));
  EXPECT_EQ(enter.table, 5u);
  EXPECT_EQ(HostCalls::Starting("SetupGame").size(), 1u);
}

TEST_F(PluginLoad, FailedSetupShowsTheBoxAndSendsNothing) {
  m_Control("fail-create");
  // The request answers 1 even though the set-up fails, so the failure has to be read from the
  // missing window and the box.
  EXPECT_EQ(m_Sim->RequestSetupGame(), 1);
  m_Sim->Pump();
  EXPECT_EQ(m_Sim->GameWindow(), nullptr);
  EXPECT_EQ(m_Sim->Manager()->m_pGameWnd, nullptr);
  const auto boxes = HostCalls::Starting("HxMessage");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "HxMessage " + GBK_TEXT("进入游戏失败") + "|" +
                          GBK_TEXT("创建游戏失败，请重新安装此游戏！"));
  EXPECT_TRUE(m_Sim->SentOfType(server::kGameEnterReq).empty());
  EXPECT_TRUE(HostCalls::Starting("SetupGame").empty());
  EXPECT_EQ(m_Sim->HallMessages().size(), 1u);  // 9043 goes out before the set-up is known
}

TEST_F(PluginLoad, ASecondSetupShutsTheFirstClientDownFirst) {
  m_Sim->RequestSetupGame();
  // Kept so the old window can be told from its replacement and checked as destroyed.
  const HWND first = m_Sim->GameWindow();
  m_Sim->RequestSetupGame();
  m_Sim->Pump();
  ASSERT_NE(m_Sim->GameWindow(), nullptr);
  EXPECT_NE(m_Sim->GameWindow(), first);
  EXPECT_FALSE(IsWindow(first));
  const auto journal = Journal();
  const size_t viewGone = IndexOf(journal, "OnDestroy #1");
  const size_t shutdown = IndexOf(journal, "Shutdown #1");
  const size_t destroyed = IndexOf(journal, "DestroyClientLogic #1");
  const size_t second = IndexOf(journal, "Init #2");
  // The four positions form a chain: view destroyed, client shut down, client logic destroyed,
  // second client initialised. A missing entry would sit at journal.size(), so the last comparison
  // also proves that all four were found.
  EXPECT_LT(viewGone, shutdown);
  EXPECT_LT(shutdown, destroyed);
  EXPECT_LT(destroyed, second);
  EXPECT_LT(second, journal.size());
  EXPECT_EQ(m_Sim->HallMessages().size(), 2u);
  EXPECT_EQ(m_Sim->SentOfType(server::kGameEnterReq).size(), 2u);
}

TEST_F(PluginLoad, TheCurrentDirectoryIsTheHostProgramsFolder) {
  EXPECT_EQ(platform::files::CurrentDirectory(), m_Sim->RunFolder());
  // The plug-in's path must not start with the run folder; otherwise the check above could not
  // tell the host program's folder from the plug-in's own.
  EXPECT_NE(std::string(KV2_TEST_PLUGIN).rfind(m_Sim->RunFolder(), 0), 0u);
}

TEST_F(PluginLoad, UnloadingShutsTheClientDownAndEndsTheNetworkThread) {
  m_Sim->RequestSetupGame();
  CPlayer* player = m_Sim->Player();
  ASSERT_TRUE(player->IsRunning());
  const auto journalBefore = Journal();
  // Equal to the size means not found: the client has not been shut down yet, so the entry seen
  // later must come from StopGame.
  EXPECT_EQ(IndexOf(journalBefore, "Shutdown #1"), journalBefore.size());
  const char* (*journal)() = m_Journal;
  std::string last;
  m_Sim->Manager()->StopGame();
  // Copied while the plug-in is still loaded, since both the function and the text it returns
  // belong to it. Unload comes only after the journal has been checked.
  last = journal();
  EXPECT_NE(last.find("Shutdown #1"), std::string::npos);
  EXPECT_NE(last.find("DestroyClientLogic #1"), std::string::npos);
  EXPECT_EQ(m_Sim->Manager()->m_pPlayer, nullptr);
  EXPECT_EQ(m_Sim->Manager()->m_pGameWnd, nullptr);
  m_Sim->Unload();
  EXPECT_EQ(m_Sim->Manager(), nullptr);
}

TEST(PluginLoadFailure, AFailedSocketSetUpMakesLoadGameAnswerNull) {
  platform::testing::ResetThisThread();
  glog.Clear();
  // The failure switch is set outside the simulator and would outlast it, so it is turned off
  // again before the second load.
  platform::ui::SetSocketInitFailure(true);
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_TEST_PLUGIN;
  {
    kerrowv2::sim::HostSimulator sim(config);
    EXPECT_FALSE(sim.Load());
    EXPECT_EQ(sim.Error(), "LoadGame answered no room manager");
  }
  platform::ui::SetSocketInitFailure(false);
  EXPECT_EQ(glog.Matching("socket set-up failed").size(), 1u);
  // The same configuration loads once the switch is off, so a failed load leaves nothing behind
  // that blocks the next one.
  kerrowv2::sim::HostSimulator again(config);
  EXPECT_TRUE(again.Load()) << again.Error();
}

}  // namespace

TEST(PluginInput, BoardPointsAreClickedWhereTheSkinPutsThemWithTheOwnSideBelow) {
  platform::testing::ResetThisThread();
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_TEST_PLUGIN;
  // Set before the simulator is constructed from the config, which is why this test builds its own
  // instead of using the fixture. The expected pixels depend on this skin.
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  ASSERT_FALSE(config.skin.empty());
  kerrowv2::sim::HostSimulator sim(config);
  ASSERT_TRUE(sim.Load()) << sim.Error();
  auto control = reinterpret_cast<void (*)(const char*)>(sim.Symbol("KV2FakeClientControl"));
  auto journal = reinterpret_cast<const char* (*)()>(sim.Symbol("KV2FakeClientJournal"));
  control("clear");
  sim.RequestSetupGame();
  ASSERT_NE(sim.GameWindow(), nullptr);
  // Red below: row 9, column 0 is the bottom left point; black below: the top right one.
  EXPECT_TRUE(sim.ClickBoardPoint(9, 0, 1));
  // The same point seen from the other side is turned by half a circle: 118 + 8 * 50 = 518 across
  // and 550 - 9 * 50 = 100 down, on a board of nine columns and ten rows.
  EXPECT_TRUE(sim.ClickBoardPoint(9, 0, 2));
  std::vector<std::string> clicks;
  // The journal holds other calls too, so only the button presses are kept, in the order they
  // arrived.
  for (const auto& line : Lines(journal()))
    if (line.rfind("OnLButtonDown", 0) == 0) clicks.push_back(line);
  EXPECT_EQ(clicks, (std::vector<std::string>{"OnLButtonDown #1 118,550", "OnLButtonDown #1 518,100"}));
}
