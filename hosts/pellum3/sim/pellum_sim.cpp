/*
 * Runs the steps of a simulated table through a plug-in's exported functions and the creator they
 * make. FindExports has to succeed first, since DoCreateCreator calls m_Create, and the later
 * create and release steps dereference m_pCreator without a check. The window itself is never
 * cached: GameWindow() reads it from the creator on each call, so the resource and render steps
 * simply do nothing when there is none.
 */
#include "hosts/pellum3/sim/pellum_sim.h"

namespace pellum_sim {

PellumSim::PellumSim(kerrow25::sim::TableOptions options) : TableSim(std::move(options)) {}

// Once the base destructor runs, virtual calls no longer reach this class's overrides and its
// members are gone, so closing happens here.
PellumSim::~PellumSim() { Close(); }

bool PellumSim::FindExports(const kerrow25::sim::PluginLibrary& library, std::string& error) {
  m_Create = library.FindAs<pellum_seam::CreateGameCreatorFn>(pellum_seam::kCreateGameCreator, error);
  if (!m_Create) return false;
  m_GetVer = library.FindAs<pellum_seam::GetVerFn>(pellum_seam::kGetVer, error);
  if (!m_GetVer) return false;
  m_Release = library.FindAs<pellum_seam::ReleaseGameCreatorFn>(pellum_seam::kReleaseGameCreator, error);
  return m_Release != nullptr;
}

bool PellumSim::DoCreateCreator() {
  m_Param.hMainWnd = HallWindow();
  m_Param.pGraph = &Graph();
  m_pCreator = m_Create(m_Param);
  return m_pCreator != nullptr;
}

Sendra2::NotifyFrame* PellumSim::DoCreateFrame() {
  return m_pCreator->CreateDlgGame(Options().width, Options().height);
}

Sendra2::GameServerClient* PellumSim::DoCreateServerClient(HWND frame) {
  Sendra2::GameServerClient* client =
      m_pCreator->CreateGameServerClient(frame, Orvane2::CDlgGame::kNotifyMsg, nullptr, nullptr);
  // A mismatch is only noted; the client is still returned and the table goes on.
  if (client && m_pCreator->m_pGameServerClient != client) {
    Note("CreateGameServerClient did not keep the client in the creator's slot");
  }
  return client;
}

CVWnd* PellumSim::DoCreateWindow() { return m_pCreator->CreateWndGame(&Graph()); }

bool PellumSim::DoLoadRes() { return GameWindow() && GameWindow()->LoadRes(); }

void PellumSim::DoReleaseRes() {
  if (GameWindow()) GameWindow()->ReleaseRes();
}

void PellumSim::DoRender() {
  if (GameWindow()) GameWindow()->Render();
}

void PellumSim::DoReleaseWindow() { m_pCreator->ReleaseWndGame(); }

void PellumSim::DoReleaseServerClient() { m_pCreator->ReleaseGameServerClient(); }

void PellumSim::DoReleaseFrame() { m_pCreator->ReleaseDlgGame(); }

void PellumSim::DoReleaseCreator() {
  Orvane2::GameCreator_Normal* creator = m_pCreator;
  // The export gets a local pointer by reference, so whatever it writes there is kept in
  // m_ReleasedPointer while m_pCreator becomes null regardless.
  m_Release(creator);
  m_ReleasedPointer = creator;
  m_pCreator = nullptr;
}

}  // namespace pellum_sim
