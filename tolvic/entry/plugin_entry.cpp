// The module's statics and its one export. Loading the module builds the creator (all null),
// the application object CXiangqiApp (a CWinApp without a name, so that code written against
// the class library finds its application) and the trace log (no sink).
#include "platform/ui/win_app.h"
#include "tolvic/entry/trace_log.h"
#include "tolvic/entry/xiangqi_creator.h"

namespace tolvic {

class CXiangqiApp final : public CWinApp {
 public:
  CXiangqiApp() : CWinApp(nullptr) {}
};

namespace {
CXiangqiApp g_App;
}  // namespace

}  // namespace tolvic

// Hands out the module's creator, the same object at every call.
extern "C" __attribute__((visibility("default"))) int GetGameCreator(IGameCreator** out) {
  if (!out) return 0;
  *out = &tolvic::TheCreator();
  return 1;
}
