// The end-to-end cases both Kerrow25 hosts' plug-ins go through, each loaded with dlopen by
// its own simulator: versions, the life of a table in order and reversed, the server
// client's settings, the guards against a wrong order, a game message on the network thread
// reaching the window by the build's route, input as real messages, frames as pictures.
// A host's test file describes its build (a Build) and instantiates these cases with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engines/vantor/v_wnd_button.h"
#include "hosts/hall/kerrow25/sim/table_sim.h"
#include "platform/diag/diag_capture.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/live/live_display_fixture.h"
#include "engines/vantor/vantor_testing.h"
#include "platform/gfx/image_codec.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace kerrow25::sim::e2e {
// One build as its host sees it.
struct Build {
  const char* name;
  const char* plugin;
  const char* otherPlugin;  // the other build's plug-in: refused by this host
  uint32_t version;
  bool blockingNotify;     // the module's notification waits for the window
  bool releaseNullsPointer;
  std::function<std::unique_ptr<TableSim>(TableOptions)> make;
  std::function<int()> liveWindows;
  std::function<void*(TableSim&)> creator;
  std::function<void*(TableSim&)> releasedPointer;
  std::function<void*(TableSim&)> createWindowDirectly;
  std::function<void(TableSim&)> releaseWindowDirectly;
  std::vector<uint8_t> gameInfo;      // DRAVO_MSG_GAMEINFO: a game under way, red to move
  std::vector<WPARAM> gameInfoCodes;  // what it notifies
  bool hostDrawsChildren;             // the host's frame draws the Vantor children itself
  const char* skin;                   // the build's art tree (the table's base directory)
};

inline void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }

inline std::vector<uint8_t> Message(uint8_t main, uint8_t sub, size_t size) {
  std::vector<uint8_t> m(size, 0);
  m[0] = static_cast<uint8_t>(size);
  m[2] = static_cast<uint8_t>(main << 2);
  m[3] = sub;
  return m;
}

inline void PutU32(std::vector<uint8_t>& m, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class PluginTest : public ::testing::TestWithParam<Build> {
 public:
  void SetUp() override {
    platform::testing::ResetThisThread();
    char pattern[] = "/tmp/dravo-plugin-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    // The game window draws with its build's art: the table's folder holds a copy of it.
    std::filesystem::copy(GetParam().skin, m_Dir, std::filesystem::copy_options::recursive);
    platform::files::SetBaseDirectory(m_Dir.string());
  }
  void TearDown() override {
    m_Sim.reset();
    platform::testing::ResetThisThread();
    std::filesystem::remove_all(m_Dir);
  }
  TableSim& Make(bool threaded = true, int width = 1004, int height = 680) {
    TableOptions o;
    o.plugin = GetParam().plugin;
    o.threaded = threaded;
    o.width = width;
    o.height = height;
    m_Sim = GetParam().make(o);
    return *m_Sim;
  }

  std::filesystem::path m_Dir;
  std::unique_ptr<TableSim> m_Sim;
};

TEST_P(PluginTest, ATableLivesInOrderAndIsReleasedInReverse) {
  const Build& b = GetParam();
  const int windowsBefore = b.liveWindows();
  const int clientsBefore = Sendra2::GameServerClient::Live();
  const int modulesBefore = Sendra2::GSC_GameModule::Live();
  TableSim& sim = Make();
  ASSERT_TRUE(sim.Open()) << (sim.Log().empty() ? "" : sim.Log().back());
  EXPECT_EQ(sim.PluginVersion(), b.version);
  EXPECT_EQ(sim.At(), Step::Resources);
  // The server client's settings: first, second and fourth 2, the third untouched, flag 1.
  EXPECT_EQ(std::vector<uint32_t>(sim.Client()->m_Config, sim.Client()->m_Config + 4),
            (std::vector<uint32_t>{2, 2, 0, 2}));
  EXPECT_EQ(sim.Client()->m_ConfigFlag, 1);
  EXPECT_EQ(sim.TableFrame()->GetGameWnd(), sim.Window()->m_hWnd);
  EXPECT_EQ(::GetParent(sim.Window()->m_hWnd), sim.TableFrame()->m_hWnd);
  EXPECT_EQ(b.liveWindows(), windowsBefore + 1);
  EXPECT_EQ(Sendra2::GSC_GameModule::Live(), modulesBefore + 1);

  void* creator = b.creator(sim);
  sim.Close();
  EXPECT_EQ(sim.At(), Step::None);
  EXPECT_TRUE(sim.Log().empty()) << sim.Log().front();
  EXPECT_EQ(b.liveWindows(), windowsBefore);
  EXPECT_EQ(Sendra2::GameServerClient::Live(), clientsBefore);
  EXPECT_EQ(Sendra2::GSC_GameModule::Live(), modulesBefore);
  // dravo-pellum takes the pointer by reference and nulls it; dravo-hall leaves it.
  EXPECT_EQ(b.releasedPointer(sim), b.releaseNullsPointer ? nullptr : creator);
}

TEST_P(PluginTest, ThisHostRefusesOtherPluginsWithAClearReason) {
  const Build& b = GetParam();
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {b.otherPlugin, " is version "},
      {(std::filesystem::path(b.plugin).parent_path() / "libkerrow25.so").string(),
       " does not export CreateGameCreator"},
      {"/no/such/plugin.so", "cannot load /no/such/plugin.so"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TableOptions o;
    o.plugin = c.path;
    auto sim = b.make(o);
    EXPECT_FALSE(sim->Load());
    ASSERT_EQ(sim->Log().size(), 1u);
    EXPECT_NE(sim->Log()[0].find(c.reason), std::string::npos) << sim->Log()[0];
    EXPECT_EQ(sim->At(), Step::None);
  }
}

TEST_P(PluginTest, AWrongOrderIsRefused) {
  TableSim& sim = Make(false);
  struct Case {
    const char* what;
    std::function<bool(TableSim&)> step;
    const char* refusal;
  } cases[] = {
      {"a creator before the plug-in", [](TableSim& s) { return s.CreateCreator(); },
       "refused: making the creator while the table has nothing made last"},
      {"releasing the plug-in's creator before it exists", [](TableSim& s) { return s.ReleaseCreator(); },
       "refused: releasing the creator while the table has nothing made last"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.step(sim));
    EXPECT_EQ(sim.Log().back(), c.refusal);
  }
  ASSERT_TRUE(sim.Load() && sim.CreateCreator() && sim.CreateFrame() && sim.CreateServerClient());
  EXPECT_FALSE(sim.CreateWindow());
  EXPECT_EQ(sim.Log().back(),
            "refused: making the window while the table has the server client made last");
  ASSERT_TRUE(sim.CreateGameModule() && sim.CreateWindow());
  EXPECT_FALSE(sim.ReleaseGameModule());
  EXPECT_EQ(sim.Log().back(),
            "refused: releasing the game module while the table has the window made last");
  EXPECT_FALSE(sim.CreateGameModule());
  EXPECT_NE(sim.Module(), nullptr);
  sim.Close();
  EXPECT_EQ(sim.At(), Step::None);
}

TEST_P(PluginTest, ThePluginGuardsItsOwnOrder) {
  const Build& b = GetParam();
  platform::diag::ScopedCapture capture;
  TableSim& sim = Make(false);
  ASSERT_TRUE(sim.Load() && sim.CreateCreator() && sim.CreateFrame() && sim.CreateServerClient());
  // No module yet: no window, and a line says why.
  EXPECT_EQ(b.createWindowDirectly(sim), nullptr);
  EXPECT_EQ(capture.Count("host", platform::diag::Level::Warn, "CreateWndGame: no game module"), 1u);
  ASSERT_TRUE(sim.CreateGameModule() && sim.CreateWindow());
  // While the window exists the module is kept.
  sim.Client()->ReleaseGameModule();
  EXPECT_NE(sim.Module(), nullptr);
  EXPECT_EQ(capture.Count("host", platform::diag::Level::Warn, "ReleaseGameModule refused"), 1u);
  // A window released twice is deleted once.
  const int windows = b.liveWindows();
  ASSERT_TRUE(sim.ReleaseWindow());
  EXPECT_EQ(b.liveWindows(), windows - 1);
  b.releaseWindowDirectly(sim);
  EXPECT_EQ(b.liveWindows(), windows - 1);
  sim.Close();
}

TEST_P(PluginTest, AGameInProgressReachesTheWindowFromTheNetworkThread) {
  const Build& b = GetParam();
  TableSim& sim = Make(true);
  ASSERT_TRUE(sim.Open());
  sim.SeatPlayers(GBK_TEXT("红方棋手"), GBK_TEXT("黑方棋手"));
  const size_t handledBefore = sim.Client()->NetworkHandled();
  sim.FromServer(b.gameInfo);
  sim.Settle();
  EXPECT_EQ(sim.Client()->NetworkHandled(), handledBefore + 1);
  EXPECT_TRUE(sim.Module()->IsPlaying());
  std::vector<WPARAM> codes;
  for (const auto& n : sim.Notices()) {
    codes.push_back(n.code);
    EXPECT_TRUE(n.delivered);
    // dravo-hall's notification is handled while the network thread waits for it;
    // dravo-pellum's is posted and handled once the thread has gone on.
    EXPECT_EQ(n.networkWaiting, b.blockingNotify) << std::hex << n.code;
  }
  EXPECT_EQ(codes, b.gameInfoCodes);
  // The host's own messages reach the table too: the seats, and a host code to the window.
  ASSERT_TRUE(sim.Users().Get(1).has_value());
  EXPECT_EQ(std::string(sim.Users().Get(2)->GetUserName()), GBK_TEXT("黑方棋手"));
  sim.FromServer(HostCode{HOST_CODE_TABLE_RESET, 0});
  sim.Settle();
  ASSERT_FALSE(sim.Notices().empty());
  EXPECT_EQ(sim.Notices().back().code, HOST_CODE_TABLE_RESET);
  EXPECT_TRUE(sim.Notices().back().delivered);
  sim.Close();
}

TEST_P(PluginTest, DeterministicRunsHandleMessagesOnTheCallersThread) {
  const Build& b = GetParam();
  TableSim& sim = Make(false);
  ASSERT_TRUE(sim.Open());
  sim.FromServer(b.gameInfo);
  sim.Settle();
  EXPECT_EQ(sim.Client()->NetworkHandled(), 0u);
  std::vector<WPARAM> codes;
  for (const auto& n : sim.Notices()) codes.push_back(n.code);
  EXPECT_EQ(codes, b.gameInfoCodes);
  sim.Close();
}

TEST_P(PluginTest, InputArrivesAsRealMessagesAndFramesBecomePictures) {
  TableSim& sim = Make(false, 780, 540);
  ASSERT_TRUE(sim.Open());
  VSprite* sheet = sim.Graph().CreateSprite(80, 20, VCOLOR_ARGB, 0);
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 20; ++y) sheet->Pixels().Set(x, y, 0xFF000000u | (0x404040u * static_cast<uint32_t>(x / 20 + 1)));
  }
  VWndButton button;
  button.Create("x", WS_VISIBLE, 100, 100, 20, 20, sim.Window(), 100);
  const int cellOfState[4] = {0, 1, 3, 2};
  for (int s = 0; s < 4; ++s) button.SetSprite(sheet, s, {cellOfState[s] * 20, 0, cellOfState[s] * 20 + 20, 20});
  sim.Graph().ReleaseVSprite(sheet);
  sim.Window()->GetChildContainer().AddToChild(&button);

  sim.MouseMove(105, 105);
  EXPECT_EQ(button.GetState(), VWndButton::kHover);
  POINT cursor{};
  ::GetCursorPos(&cursor);
  POINT expected{105, 105};
  ::ClientToScreen(sim.Window()->m_hWnd, &expected);
  EXPECT_EQ(cursor.x, expected.x);
  EXPECT_EQ(cursor.y, expected.y);
  sim.MouseDown(105, 105);
  EXPECT_EQ(button.GetState(), VWndButton::kPressed);
  sim.MouseUp(105, 105);
  EXPECT_EQ(button.GetState(), VWndButton::kHover);

  const std::string png = (m_Dir / "frame.png").string();
  std::string error;
  ASSERT_TRUE(sim.Frame(png, &error)) << error;
  if (const char* keep = std::getenv("DRAVO_KEEP_FRAMES")) {  // for a person to look at
    std::filesystem::copy_file(png, std::filesystem::path(keep) / (std::string(GetParam().name) + "-frame.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  platform::gfx::Surface picture;
  ASSERT_TRUE(platform::gfx::LoadImageFile(png, picture, error)) << error;
  EXPECT_EQ(picture.Width(), 780);
  EXPECT_EQ(picture.Height(), 540);
  // The hover look of the button, drawn over the table (by the host, or by dravo-pellum's
  // window itself), and the table drawn around it.
  EXPECT_EQ(picture.At(110, 110), 0xFF808080u);
  EXPECT_NE(picture.At(300, 300), 0xFF000000u);
  sim.Window()->GetChildContainer().RemoveChild(&button);
  sim.Close();
}

}  // namespace kerrow25::sim::e2e

// libdbus keeps one buffer after SDL's input-method connection has gone (a leak of the
// system library, not ours); the test program that includes these cases says so to LSan.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace kerrow25::sim::e2e {

inline HWND& LiveFrame() {
  static HWND frame = nullptr;
  return frame;
}
inline void CALLBACK CloseTheLiveTable(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ::PostMessageA(LiveFrame(), WM_CLOSE, 0, 0);
}

TEST_P(PluginTest, LiveModeShowsTheTableUntilItsWindowIsClosed) {
  if (!platform::live::test::XvfbDisplay::Get().Ready()) {
    GTEST_SKIP() << platform::live::test::XvfbDisplay::Get().Why();
  }
  platform::clock::UseRealTime();
  TableSim& sim = Make(false);
  ASSERT_TRUE(sim.Open());
  const int before = vantor::testing::PresentedFrames();
  LiveFrame() = sim.TableFrame()->m_hWnd;
  ::SetTimer(nullptr, 0, 300, &CloseTheLiveTable);  // the person closes the window
  std::string error;
  ASSERT_TRUE(sim.RunLive(error)) << error;
  EXPECT_GT(vantor::testing::PresentedFrames(), before);
  EXPECT_FALSE(::IsWindow(LiveFrame()));
  sim.Close();  // what is left goes in order
  EXPECT_EQ(sim.At(), Step::None);
  platform::clock::UseVirtualTime();
}

inline std::string BuildName(const ::testing::TestParamInfo<Build>& param) {
  return std::string(param.param.name).substr(6);
}

}  // namespace kerrow25::sim::e2e
