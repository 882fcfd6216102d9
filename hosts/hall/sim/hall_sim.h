// HallSim: the hall executable, simulated around one table of a dravo-hall plug-in. It makes
// the plug-in's creator on the hall's parameter record, the table frame (CreateWndGameFrame)
// as notify window, the server client with message 0x4D5, the game module, then the game
// window, and releases them in reverse (ReleaseGameCreator with the creator pointer).
#pragma once

#include "hosts/hall/host/cwnd_game.h"
#include "hosts/hall/host/cwnd_game_frame.h"
#include "hosts/hall/host/game_creator.h"
#include "hosts/hall/host/hall_plugin_seam.h"
#include "hosts/hall/kerrow25/sim/table_sim.h"

namespace hall_sim {

class HallSim : public kerrow25::sim::TableSim {
 public:
  explicit HallSim(kerrow25::sim::TableOptions options);
  ~HallSim() override;

  GameCreator* Creator() const { return m_pCreator; }
  CWndGame* GameWindow() const;
  CWndGameFrame* HallFrame() const { return m_pCreator ? m_pCreator->m_pHostFrame : nullptr; }
  // The pointer the hall passed to ReleaseGameCreator, as the call left it.
  GameCreator* ReleasedCreatorPointer() const { return m_ReleasedPointer; }
  hall_seam::ReleaseGameCreatorFn ReleaseFn() const { return m_Release; }

 protected:
  UINT NotifyMsg() const override { return CWndGameFrame::kNotifyMsg; }
  uint32_t ExpectedVersion() const override { return hall_seam::kPluginVersion; }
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
  hall_seam::CreateGameCreatorFn m_Create = nullptr;
  hall_seam::GetVerFn m_GetVer = nullptr;
  hall_seam::ReleaseGameCreatorFn m_Release = nullptr;
  Sendra2::BaseUserData m_User;
  GameCreator::_Param m_Param;
  GameCreator* m_pCreator = nullptr;
  GameCreator* m_ReleasedPointer = nullptr;
};

}  // namespace hall_sim
