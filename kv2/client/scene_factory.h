// Where the client gets its scene: a factory that makes the scene window, loads it and puts
// it on the window stack once the skin pack, the resources and the client's font are there.
// The default is the board scene; the stand-in, a window named "Background" that draws
// "sprChessBoard_Background", serves tests of the client without a table.
#pragma once

#include <string>

#include "kv2/client/skin_window.h"

class CBoardModel;
class CClientLogic;
class IGameServices;
struct BoardCell;
class hgeResourceManager;

struct SceneContext {
  hgeResourceManager* resources = nullptr;
  IGameServices* services = nullptr;
  CClientLogic* client = nullptr;
  // The board scene's callbacks; null ones mean offline play.
  void (*sendMove)(const BoardCell* from, const BoardCell* to) = nullptr;
  void (*sendResultReached)(const CBoardModel* board) = nullptr;
  void (*sendChat)(const std::string* text) = nullptr;
};

// The stacked scene window, or null when the scene could not be loaded (nothing of it is
// left on the stack then). A board scene also registers itself with SetBoardScene.
using SceneFactory = CSkinWindow* (*)(const SceneContext& context);

// Null restores the default; returns the factory that was in place.
SceneFactory SetSceneFactory(SceneFactory factory);
CSkinWindow* CreateClientScene(const SceneContext& context);

// The board scene (the default).
CSkinWindow* CreateBoardScene(const SceneContext& context);
// The stand-in scene.
CSkinWindow* CreateBackgroundScene(const SceneContext& context);
