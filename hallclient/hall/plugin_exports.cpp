// dravo-hall's three exports, the only names the plug-in shows the hall.
#include <new>

#include "hallclient/hall/xiangqi_game_creator.h"
#include "hosts/hall/host/hall_plugin_seam.h"

extern "C" GameCreator* CreateGameCreator(GameCreator::_Param& param) {
  return new (std::nothrow) XiangqiGameCreator(param);
}

extern "C" uint32_t GetVer() { return hall_seam::kPluginVersion; }

extern "C" void ReleaseGameCreator(GameCreator* creator) { delete creator; }
