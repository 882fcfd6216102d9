/*
 * Shared steps of the command handlers, written so that a null window, a missing button or an
 * unloaded scene makes them do nothing.
 */
#include "kv2/client/command_support.h"

#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/game_services.h"
#include "kv2/client/image_button.h"
#include "kv2/client/log_context.h"
#include "platform/win/window.h"

void CloseCommandWindow(CSkinWindow* window, const char* command) {
  if (window == nullptr) return;
  if (window == GetBoardScene()) {
    LogContext(command, __LINE__, 2).Log("the table window is not closed by a command");
    return;
  }
  CloseDialog(window->GetStackIndex());
}

bool IsButtonPressed(CSkinWindow* window, int id) {
  if (window == nullptr) return false;
  // The cast yields null both for a missing control and for one that is not an ImageButton.
  auto* button = dynamic_cast<ImageButton*>(window->GetGUI()->GetCtrl(id));
  return button != nullptr && button->IsPressed();
}

void SetButtonPressed(CSkinWindow* window, int id, bool pressed) {
  if (window == nullptr) return;
  if (auto* button = dynamic_cast<ImageButton*>(window->GetGUI()->GetCtrl(id))) {
    button->SetPressed(pressed);
  }
}

void ShowSystemCursor() {
  // Bounded: a count that never rises must not hang the client.
  for (int i = 0; i < 1000 && ShowCursor(TRUE) < 0; ++i) {
  }
}

void ResetTableAfterResult(CBoardScene* scene) {
  if (scene == nullptr) return;
  // Copied first, because LoadSetup resets the flags and the opponent's ready mark would be lost.
  const uint32_t remembered = scene->m_Flags;
  scene->LoadSetup();
  IGameServices* services = GetGameServices();
  if (services != nullptr && services->IsWatcher()) scene->SetFlag(SCENE_NOT_PLAYING);
  if ((remembered & SCENE_OPPONENT_READY) != 0) scene->SetFlag(SCENE_OPPONENT_READY);
}
