// Pellum3's creator boxes, game window services and table frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engines/vantor/v_graph.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/pellum3/host/app_core.h"
#include "hosts/pellum3/host/cwnd_game.h"
#include "hosts/pellum3/host/dlg_game.h"
#include "hosts/pellum3/host/game_creator_normal.h"
#include "platform/audio/current_device.h"
#include "platform/audio/wav.h"
#include "platform/files/path_map.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"

namespace {

// A minimal server client that makes plain game modules. CreateGameModule only returns the module,
// and the caller has to store it in m_pGameModule; ReleaseGameModule deletes what is stored there
// and clears the slot, so a second call does nothing.
class Client : public Sendra2::GameServerClient {
 public:
  using GameServerClient::GameServerClient;
  Sendra2::GSC_GameModule* CreateGameModule(HWND w, UINT m, VNet2::TCPClient_Socks5* s,
                                            Sendra2::GSC_UserDataManage* u,
                                            Sendra2::GameServerInfo* i) override {
    return new Sendra2::GSC_GameModule(w, m, s, u, i);
  }
  void ReleaseGameModule() override {
    delete m_pGameModule;
    m_pGameModule = nullptr;
  }
};

class PellumHostTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Reset here and again in TearDown, so that no platform state of this thread passes from one
    // test to the next.
    platform::testing::ResetThisThread();
    // A writable array is needed, because mkdtemp replaces the X characters in place with the name
    // it made.
    char pattern[] = "/tmp/dravo-pellum-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    platform::files::SetBaseDirectory(m_Dir.string());
    m_Param.pGraph = &m_Graph;
    // The creator keeps a reference to m_Param, so the record has to outlive it.
    m_Creator = std::make_unique<Orvane2::GameCreator_Normal>(m_Param, 803180);
  }
  void TearDown() override {
    // The creator goes first, while the graph and the parameter record still exist; its destructor
    // also destroys a table frame that the test left open.
    m_Creator.reset();
    platform::testing::ResetThisThread();
    std::filesystem::remove_all(m_Dir);
  }
  std::filesystem::path m_Dir;
  VGraph m_Graph;
  Orvane2::GameCreator_Normal::_Param m_Param;
  std::unique_ptr<Orvane2::GameCreator_Normal> m_Creator;
};

TEST_F(PellumHostTest, TimedBoxesAnswerOneHundredForYes) {
  // Button set 2 must show a yes and no box and turn IDNO into 101; set 0 must show a single OK
  // button, which answers 100.
  struct Case {
    int set, scripted;
    UINT type;
    int answer;
  } cases[] = {{2, IDYES, MB_YESNO, 100}, {2, IDNO, MB_YESNO, 101}, {0, IDOK, MB_OK, 100}};
  for (const auto& c : cases) {
    // A new script for each case, so that exactly one shown box is expected every time.
    platform::testing::MessageBoxScript script;
    script.Answer(c.scripted);
    EXPECT_EQ(m_Creator->MessageBox_Time(GBK_TEXT("是否保存棋谱？").c_str(), c.set, 10), c.answer);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].type, c.type);
    EXPECT_EQ(script.Shown()[0].text, GBK_TEXT("是否保存棋谱？"));
  }
  EXPECT_EQ(m_Creator->GetVersion(), 803180u);
}

TEST_F(PellumHostTest, TheWindowPlaysEverySoundAndKnowsItsSeats) {
  Orvane2::CDlgGame* frame = m_Creator->CreateDlgGame(300, 200);
  ASSERT_NE(frame, nullptr);
  Sendra2::GSC_UserDataManage users;
  Client client(frame->m_hWnd, Orvane2::CDlgGame::kNotifyMsg, Orvane2::GetAppCore().m_User);
  // The module is stored by hand, since creating it does not fill the slot; the window's seat
  // lookups go through this client.
  client.m_pGameModule = client.CreateGameModule(frame->m_hWnd, 0x414, nullptr, &users, nullptr);
  m_Creator->m_pGameServerClient = &client;
  Orvane2::CWndGame window(nullptr, &m_Graph, m_Creator.get());
  // The creator and the graph given above are what OnCreate needs; without either of them the
  // creation would fail.
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame->m_hWnd,
                              nullptr));
  EXPECT_EQ(window.GetPanelOrigin().x, 0);
  EXPECT_EQ(window.GetPanelOrigin().y, 0);

  // Two sounds in a row both play: the second replaces the first.
  platform::audio::Sample tick;
  tick.channels = 1;
  tick.rate = 22050;
  tick.pcm.assign(22050, 1000);  // one second
  const auto wav = platform::audio::EncodeWav(tick);
  std::filesystem::create_directories(m_Dir / "Dravo/Data/SOUND");
  for (const char* name : {"go.wav", "eat.wav"}) {
    std::ofstream(m_Dir / "Dravo/Data/SOUND" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  platform::audio::SetCurrentDevice(nullptr);
  EXPECT_TRUE(window.PlaySoundEx("Dravo\\Data\\SOUND\\go.wav"));
  EXPECT_TRUE(window.PlaySoundEx("Dravo\\Data\\SOUND\\eat.wav"));
  int plays = 0;
  for (const auto& e : platform::audio::CurrentRecorder()->Events()) {
    // Only Play events count, so events of other kinds in the record do not change the total.
    plays += e.kind == platform::audio::SoundEvent::Kind::Play ? 1 : 0;
  }
  EXPECT_EQ(plays, 2);

  EXPECT_EQ(window.GetUserData(1), nullptr);
  EXPECT_STREQ(window.GetUserNameA(1), "");
  GameUserData u;
  u.SetUserName("abc");
  users.Enter(1, u);
  // The same seat gave an empty name just before; the window asks the user list anew at each call
  // and so finds the user who has entered since.
  EXPECT_STREQ(window.GetUserNameA(1), "abc");

  ::SendMessageA(frame->m_hWnd, 0x414, 0xC0000003, 0);  // no game window yet: dropped
  frame->SetGameWnd(window.m_hWnd);
  ::SendMessageA(frame->m_hWnd, 0x414, 0xC0000001, 0);
  // Only the code sent after SetGameWnd is there: the earlier one was not kept for later delivery.
  EXPECT_EQ(window.ClientMsgs(), (std::vector<WPARAM>{0xC0000001}));
  window.DestroyWindow();
  // The creator outlives this test body and the client does not, so the slot is emptied before the
  // client goes out of scope. The frame is left to the creator, which releases it in TearDown.
  m_Creator->m_pGameServerClient = nullptr;
  client.ReleaseGameModule();
}

}  // namespace
