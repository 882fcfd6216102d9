// The record commands: the game record to the viewer, and saved from the result dialog.
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/command_support.h"

void CViewHistoryCommand::Invoke(CSkinWindow*) {}

void CSaveResultCommand::Invoke(CSkinWindow* window) {
  CloseCommandWindow(window, "CSaveResultCommand::Invoke");
  ShowSystemCursor();
  ResetTableAfterResult(GetBoardScene());
}
