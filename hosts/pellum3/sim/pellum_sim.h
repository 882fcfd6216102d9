// PellumSim: the Pellum3 framework, simulated around one table of a dravo-pellum plug-in. It
// makes the plug-in's creator on the framework's parameter record, the table frame
// (CreateDlgGame) as notify window, the server client with message 0x414, the game module,
// then the game window on the framework's engine, and releases them in reverse
// (ReleaseGameCreator with a reference to the creator pointer).
#pragma once

#include "hosts/hall/kerrow25/sim/table_sim.h"
#include "hosts/pellum3/host/cwnd_game.h"
#include "hosts/pellum3/host/dlg_game.h"
#include "hosts/pellum3/host/game_creator_normal.h"
#include "hosts/pellum3/host/pellum_plugin_seam.h"

namespace pellum_sim {

class PellumSim : public kerrow25::sim::TableSim {
 public:
  explicit PellumSim(kerrow25::sim::TableOptions options);
  ~PellumSim() override;

  Orvane2::GameCreator_Normal* Creator() const { return m_pCreator; }
  Orvane2::CWndGame* GameWindow() const { return m_pCreator ? m_pCreator->m_pWndGame : nullptr; }
  // The pointer the framework passed to ReleaseGameCreator, as the call left it.
  Orvane2::GameCreator_Normal* ReleasedCreatorPointer() const { return m_ReleasedPointer; }
  pellum_seam::ReleaseGameCreatorFn ReleaseFn() const { return m_Release; }

 protected:
  UINT NotifyMsg() const override { return Orvane2::CDlgGame::kNotifyMsg; }
  uint32_t ExpectedVersion() const override { return pellum_seam::kPluginVersion; }
  bool FindExports(const kerrow25::sim::PluginLibrary& library, std::string& error) override;
  uint32_t CallGetVer() override { return m_GetVer(); }
  bool DoCreateCreator() override;
  Sendra2::NotifyFrame* DoCreateFrame() override;
  Sendra2::GameServerClient* DoCreateServerClient(HWND frame) override;
  CVWnd* DoCreateWindow() override;
  bool DoLoadRes() override;
  void DoReleaseRes() override;
  void DoRender() override;
  void DoReleaseWindow() override;
  void DoReleaseServerClient() override;
  void DoReleaseFrame() override;
  void DoReleaseCreator() override;

 private:
  pellum_seam::CreateGameCreatorFn m_Create = nullptr;
  pellum_seam::GetVerFn m_GetVer = nullptr;
  pellum_seam::ReleaseGameCreatorFn m_Release = nullptr;
  Orvane2::GameCreator_Normal::_Param m_Param;
  Orvane2::GameCreator_Normal* m_pCreator = nullptr;
  Orvane2::GameCreator_Normal* m_ReleasedPointer = nullptr;
};

}  // namespace pellum_sim
