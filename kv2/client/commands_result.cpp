// The result dialog's OK: the table made ready for the next game.
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/command_support.h"

void COkResultCommand::Invoke(CSkinWindow* window) {
  CloseCommandWindow(window, "COkResultCommand::Invoke");
  ShowSystemCursor();
  ResetTableAfterResult(GetBoardScene());
}
