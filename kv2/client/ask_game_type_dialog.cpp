// The game-type question's clock: the blinking SetGameType button and the 15 s answer.
#include "kv2/client/command_map.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/image_button.h"
#include "kv2/client/skin_dialog.h"

namespace {
constexpr int kSetGameType = 22;
}

CDlgAskGameType::CDlgAskGameType() : CSkinDialog("dlgAskGameType", false) {}

void CDlgAskGameType::Update(float mouseX, float mouseY, float dt) {
  m_Elapsed += dt;
  auto* button = dynamic_cast<ImageButton*>(GetGUI()->GetCtrl(kSetGameType));
  // The mouse resting on the button holds the answer back; once it leaves, an answer that
  // is due goes at once.
  if (button != nullptr && button->rect.TestPoint(mouseX, mouseY)) return;
  if (button != nullptr) {
    const long quarters = static_cast<long>(GetSceneTime() * 4);
    button->SetPressed(quarters % 2 == 0);
  }
  // Command 22 closes this dialog: nothing of it may be touched afterwards.
  if (m_Elapsed > kTimeout) DispatchCommand(kSetGameType, this);
}
