// dravo-pellum's three exports, the only names the plug-in shows the framework.
#include <new>

#include "hallclient/pellum/xiangqi_game_creator.h"
#include "hosts/pellum3/host/pellum_plugin_seam.h"

extern "C" Orvane2::GameCreator_Normal* CreateGameCreator(Orvane2::GameCreator_Normal::_Param& param) {
  return new (std::nothrow) XiangqiGameCreator(param);
}

extern "C" uint32_t GetVer() { return pellum_seam::kPluginVersion; }

extern "C" void ReleaseGameCreator(Orvane2::GameCreator_Normal*& creator) {
  delete creator;
  creator = nullptr;
}
