// CWndDravoGame: the table window of both builds, on the build's host window base. Built once
// per build (DRAVO_PELLUM picks Pellum3's host). Its construction finds the table's game
// module through the creator's server client and keeps it for the window's whole life; the
// server client keeps the module alive while the window exists.
#pragma once

#if DRAVO_PELLUM
#include "hallclient/pellum/dravo_host_traits.h"
#else
#include "hallclient/hall/dravo_host_traits.h"
#endif

class Dravo_GameModule;
class VGraph;

namespace hallclient {
class XiangqiServerClient;
}

class CWndDravoGame : public dravo_host::WndBase {
 public:
#if DRAVO_PELLUM
  CWndDravoGame(dravo_host::Creator* creator, VGraph* graph);
#else
  explicit CWndDravoGame(dravo_host::Creator* creator);
#endif
  ~CWndDravoGame() override;

  // The plug-in's server client of the creator, or null.
  static hallclient::XiangqiServerClient* FindServerClient(dravo_host::Creator* creator);
  // Its game module, or null (the creator then makes no window).
  static Dravo_GameModule* FindModule(dravo_host::Creator* creator);

  Dravo_GameModule* m_pGameModule = nullptr;

 private:
  hallclient::XiangqiServerClient* m_pLink = nullptr;
};
