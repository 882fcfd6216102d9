// Where the client gets its scene: a factory that makes the scene window, loads it and puts
// it on the window stack once the skin pack, the resources and the client's font are there.
// Until the board scene takes this place, the stand-in is a window named "Background" that
// draws "sprChessBoard_Background".
#pragma once

#include "kv2/client/skin_window.h"

class CClientLogic;
class IGameServices;
class hgeResourceManager;

struct SceneContext {
  hgeResourceManager* resources = nullptr;
  IGameServices* services = nullptr;
  CClientLogic* client = nullptr;
};

// The stacked scene window, or null when the scene could not be loaded (nothing of it is
// left on the stack then). A board scene also registers itself with SetBoardScene.
using SceneFactory = CSkinWindow* (*)(const SceneContext& context);

// Null restores the default; returns the factory that was in place.
SceneFactory SetSceneFactory(SceneFactory factory);
CSkinWindow* CreateClientScene(const SceneContext& context);

// The stand-in scene.
CSkinWindow* CreateBackgroundScene(const SceneContext& context);
