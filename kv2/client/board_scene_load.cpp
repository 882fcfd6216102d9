// The client's scene: the board scene made, laid out from the skin, given its table buttons
// and put at the bottom of the window stack.
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/scene_factory.h"

CSkinWindow* CreateBoardScene(const SceneContext& context) {
  auto* scene = new CBoardScene(context.resources, context.services);
  SetBoardScene(scene);
  scene->m_SendMove = context.sendMove;
  scene->m_SendResultReached = context.sendResultReached;
  scene->m_SendChat = context.sendChat;
  if (!scene->LoadLayout()) {
    delete scene;  // clears the process-wide scene
    return nullptr;
  }
  scene->SetFlag(SCENE_INPUT_LOCKED);
  CreateDialogControls(scene, GROUP_BOARD);
  PushDialog(scene);
  scene->PlaceChatButtons();
  scene->Load3DGrid();
  scene->Compute3DColumnAngles();
  scene->Compute3DRowScales();
  if (CSkinWindow* top = GetTopDialog()) top->GetGUI()->ShowCtrl(2, false);
  ReplaceViewButtons(scene, scene->HasFlag(SCENE_BOARD_3D));
  scene->SetSelfInfo({}, {}, {}, {});
  scene->SetOpponentInfo({}, {}, {}, {});
  if (scene->HasFlag(SCENE_MUSIC_ON)) scene->PlayMusic(true);
  return scene;
}
