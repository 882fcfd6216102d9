// Commands of the settings: the flat/3D switch, the options dialog and its OK, the producer
// text.
#include "kv2/client/board_scene.h"
#include "kv2/client/board_settings.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/command_support.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/game_services.h"
#include "kv2/client/skin_dialog.h"

namespace {
// Both numbers must match the ids of the OptionSound and OptionMusic rows in the control table,
// since the boxes are found by id.
constexpr int kSoundBox = 18;
constexpr int kMusicBox = 19;
}  // namespace

void CChangeSkinCommand::Invoke(CSkinWindow* window) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  // The XOR flips the view; reading the flag back gives the buttons and the stored setting the
  // same new state.
  scene->m_Flags ^= SCENE_BOARD_3D;
  const bool threeD = scene->HasFlag(SCENE_BOARD_3D);
  ReplaceViewButtons(window, threeD);
  scene->PlaceChatButtons();
  WriteSetupSwitch("ENABLE3DBOARD", threeD);
}

void COptionsCommand::Invoke(CSkinWindow*) {
  // A second click while the options are open changes nothing.
  if (CDlgSystemOption::Instance() != nullptr) return;
  if (CSkinWindow* top = GetTopDialog()) top->GetGUI()->SetCursor(nullptr);
  if (!CreateSystemOptionDialog("dlgSystemOption", true)) return;
  CDlgSystemOption* dialog = CDlgSystemOption::Instance();
  CreateDialogControls(dialog, GROUP_SYSTEM_OPTION);
  CBoardScene* scene = GetBoardScene();
  // Set after the controls exist, so the scene's flags decide the state whatever the skin's
  // "_Checked" key said. Without a scene both boxes start unpressed.
  SetButtonPressed(dialog, kSoundBox, scene != nullptr && scene->HasFlag(SCENE_SOUND_ON));
  SetButtonPressed(dialog, kMusicBox, scene != nullptr && scene->HasFlag(SCENE_MUSIC_ON));
}

void COptionOKCommand::Invoke(CSkinWindow* window) {
  // Both boxes are read first and the window is closed last, because the answers live in its
  // buttons. Without a scene the choice is still stored and passed to the services.
  const bool sound = IsButtonPressed(window, kSoundBox);
  const bool music = IsButtonPressed(window, kMusicBox);
  if (CBoardScene* scene = GetBoardScene()) {
    sound ? scene->SetFlag(SCENE_SOUND_ON) : scene->ClearFlag(SCENE_SOUND_ON);
    music ? scene->SetFlag(SCENE_MUSIC_ON) : scene->ClearFlag(SCENE_MUSIC_ON);
  }
  WriteSetupSwitch("ENABLESOUND", sound);
  WriteSetupSwitch("ENABLEMUSIC", music);
  if (IGameServices* services = GetGameServices()) {
    services->SetSoundEnabled(sound);
    services->SetMusicEnabled(music);
  }
  CloseCommandWindow(window, "COptionOKCommand::Invoke");
}

void CProducerCommand::Invoke(CSkinWindow* window) {
  if (CBoardScene* scene = GetBoardScene()) scene->ShowProducerInfo();
  CloseCommandWindow(window, "CProducerCommand::Invoke");
}
