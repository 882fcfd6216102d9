// dravo-hall's binding from inside: the module's requests ask in the hall's box, and the
// module is kept while a window uses it.
#include <gtest/gtest.h>

#include "engines/vantor/v_graph.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "hallclient/binding/xiangqi_server_client.h"
#include "hallclient/hall/xiangqi_game_creator.h"
#include "platform/diag/diag_capture.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"

namespace {

// Each test starts with a creator, its client and a module already in the client's slot, but no
// window; tests that need one make it themselves.
class BindingTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::testing::ResetThisThread();
    m_Param.pGraph = &m_Graph;
    m_Creator = std::make_unique<XiangqiGameCreator>(m_Param);
    m_Client = dynamic_cast<hallclient::XiangqiServerClient*>(
        m_Creator->CreateGameServerClient(nullptr, 0x4D5, m_User));
    ASSERT_NE(m_Client, nullptr);
    // CreateGameModule does not fill the slot, so the fixture does; without this GetDravoModule
    // would return null.
    m_Client->m_pGameModule = m_Client->CreateGameModule(nullptr, 0x4D5, nullptr, nullptr, nullptr);
    ASSERT_NE(m_Client->GetDravoModule(), nullptr);
  }
  void TearDown() override {
    // Skipped when a test has already released the client or reset the creator, as m_Client then
    // points at freed memory.
    if (m_Creator && m_Creator->m_pGameServerClient) {  // the host's order
      m_Creator->ReleaseWndGame();
      m_Client->ReleaseGameModule();
      m_Creator->ReleaseGameServerClient();
    }
    m_Creator.reset();
    platform::testing::ResetThisThread();
  }
  // Members are destroyed in reverse order, so the graph and user outlive the creator that was
  // given them.
  VGraph m_Graph;
  Sendra2::BaseUserData m_User;
  GameCreator::_Param m_Param;
  std::unique_ptr<XiangqiGameCreator> m_Creator;
  hallclient::XiangqiServerClient* m_Client = nullptr;
};

TEST_F(BindingTest, RequestsAskInTheHallsBox) {
  const RequestBox& box = m_Client->GetDravoModule()->GetRequestBox();
  ASSERT_TRUE(box);
  // A question offers OK and Cancel with Cancel as the default, and answers 1 or 2; a plain notice
  // has OK alone and answers 1.
  struct Case {
    bool question;
    int scripted;
    UINT type;
    int answer;
  } cases[] = {{true, IDOK, MB_OKCANCEL | MB_DEFBUTTON2, 1},
               {true, IDCANCEL, MB_OKCANCEL | MB_DEFBUTTON2, 2},
               {false, IDOK, MB_OK, 1}};
  for (const auto& c : cases) {
    platform::testing::MessageBoxScript script;
    script.Answer(c.scripted);
    EXPECT_EQ(box(GBK_TEXT("用户请求求和，您同意吗？"), c.question), c.answer);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].caption, GBK_TEXT("象棋"));
    EXPECT_EQ(script.Shown()[0].type, c.type);
  }
}

// Tries the releases in the wrong order first, then in the right one, and checks the slots after
// each stage.
TEST_F(BindingTest, TheModuleStaysWhileAWindowUsesIt) {
  platform::diag::ScopedCapture capture;
  CWndGame* window = m_Creator->CreateWndGame();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<CWndDravoGame*>(window)->m_pGameModule, m_Client->GetDravoModule());
  EXPECT_EQ(m_Client->LinkedWindows(), 1);

  m_Client->ReleaseGameModule();
  EXPECT_NE(m_Client->m_pGameModule, nullptr);
  m_Creator->ReleaseGameServerClient();
  EXPECT_EQ(m_Creator->m_pGameServerClient, m_Client);
  // One refusal comes from each of the two calls above: the module's release and the client's.
  EXPECT_EQ(capture.Count("host", platform::diag::Level::Warn, "refused"), 2u);

  m_Creator->ReleaseWndGame();
  m_Creator->ReleaseWndGame();  // twice: nothing more
  EXPECT_EQ(m_Client->LinkedWindows(), 0);
  // The same call that was refused earlier now succeeds, because the link count is back to 0.
  m_Client->ReleaseGameModule();
  EXPECT_EQ(m_Client->m_pGameModule, nullptr);
  m_Creator->ReleaseGameServerClient();
  EXPECT_EQ(m_Creator->m_pGameServerClient, nullptr);
}

// Nothing is released by hand here, so the cleanup rests on the creator's destructor, and TearDown
// finds a null creator.
TEST_F(BindingTest, ACreatorLeftWithItsTableReleasesItInOrder) {
  platform::diag::ScopedCapture capture;
  ASSERT_NE(m_Creator->CreateWndGame(), nullptr);
  m_Creator.reset();  // window, module, client: ASan sees no use after free, LSan no leak
  EXPECT_EQ(capture.Count("host", platform::diag::Level::Warn, "released in order"), 1u);
}

}  // namespace
