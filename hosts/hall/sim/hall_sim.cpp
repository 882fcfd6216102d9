/*
 * Supplies the hall's side of the steps that TableSim declares, nearly all of them calls on the
 * creator that the plug-in returns. FindExports has to resolve the entry points before
 * DoCreateCreator can run, and the creator must exist before the frame, client or window is made.
 * Only the steps that go through GameWindow tolerate a missing creator.
 */
#include "hosts/hall/sim/hall_sim.h"

#include <cstring>

namespace hall_sim {

HallSim::HallSim(kerrow25::sim::TableOptions options) : TableSim(std::move(options)) {
  // Seven bytes: the six letters and the terminating zero.
  std::memcpy(m_User.name, "player", 7);
}

// Closing here, while the object is still a HallSim, lets virtual calls made by Close reach these
// overrides; from the base destructor they would not.
HallSim::~HallSim() { Close(); }

CWndGame* HallSim::GameWindow() const { return m_pCreator ? m_pCreator->m_pWndGame : nullptr; }

bool HallSim::FindExports(const kerrow25::sim::PluginLibrary& library, std::string& error) {
  m_Create = library.FindAs<hall_seam::CreateGameCreatorFn>(hall_seam::kCreateGameCreator, error);
  if (!m_Create) return false;
  m_GetVer = library.FindAs<hall_seam::GetVerFn>(hall_seam::kGetVer, error);
  if (!m_GetVer) return false;
  m_Release = library.FindAs<hall_seam::ReleaseGameCreatorFn>(hall_seam::kReleaseGameCreator, error);
  return m_Release != nullptr;
}

bool HallSim::DoCreateCreator() {
  // The record holds pointers to the graph and to m_User, which therefore have to outlive the
  // creator.
  m_Param.hHallWnd = HallWindow();
  m_Param.pGraph = &Graph();
  m_Param.pUser = &m_User;
  m_pCreator = m_Create(m_Param);
  return m_pCreator != nullptr;
}

Sendra2::NotifyFrame* HallSim::DoCreateFrame() {
  return m_pCreator->CreateWndGameFrame(Options().width, Options().height);
}

Sendra2::GameServerClient* HallSim::DoCreateServerClient(HWND frame) {
  Sendra2::GameServerClient* client =
      m_pCreator->CreateGameServerClient(frame, CWndGameFrame::kNotifyMsg, m_User);
  if (client && m_pCreator->m_pGameServerClient != client) {
    Note("CreateGameServerClient did not keep the client in the creator's slot");
  }
  return client;
}

CVWnd* HallSim::DoCreateWindow() { return m_pCreator->CreateWndGame(); }

bool HallSim::DoLoadRes() { return GameWindow() && GameWindow()->LoadRes(); }

void HallSim::DoReleaseRes() {
  if (GameWindow()) GameWindow()->ReleaseRes();
}

void HallSim::DoRender() {
  if (GameWindow()) GameWindow()->RenderGameWnd();
}

void HallSim::DoReleaseWindow() { m_pCreator->ReleaseWndGame(); }

void HallSim::DoReleaseServerClient() { m_pCreator->ReleaseGameServerClient(); }

void HallSim::DoReleaseFrame() { m_pCreator->ReleaseWndGameFrame(); }

void HallSim::DoReleaseCreator() {
  GameCreator* creator = m_pCreator;
  m_Release(creator);
  // Copied after the call, so a change made to the local pointer by the release would show.
  m_ReleasedPointer = creator;
  m_pCreator = nullptr;
}

}  // namespace hall_sim
