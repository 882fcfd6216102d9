/*
 * Asks the framework for its resource handle at each call, and loads a cursor from whichever
 * module the caller passes.
 */
#include "tolvic/controls/resource_module.h"

#include "platform/gfx/resource_pictures.h"
#include "platform/ui/wnd.h"

namespace tolvic {

HINSTANCE ResourceModule() { return AfxGetResourceHandle(); }

HCURSOR LoadModuleCursor(HINSTANCE module, int id) {
  if (id < 0) return ::LoadCursorA(nullptr, IDC_ARROW);
  return ::LoadCursorA(module, MAKEINTRESOURCEA(static_cast<unsigned>(id)));
}

}  // namespace tolvic
