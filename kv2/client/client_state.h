// The game client's process-wide state: one game client exists per process at a time, and
// the engine callbacks, the window stack and the board scene reach it through these.
#pragma once

#include <string>

#include "platform/win/user_types.h"

class CClientLogic;
class CBoardScene;
class GlyphFont;
class HGE;
class IGameServices;
class hgeResourceManager;

CClientLogic* GetCurrentClient();
void SetCurrentClient(CClientLogic* client);
IGameServices* GetGameServices();
void SetGameServices(IGameServices* services);
HGE* GetHge();
void SetHge(HGE* hge);
hgeResourceManager* GetResourceManager();
void SetResourceManager(hgeResourceManager* manager);
// The font of the whole client ("宋体", 12).
GlyphFont* GetGlyphFont();
void SetGlyphFont(GlyphFont* font);
// Null until a board scene is loaded (and with a scene that is not one).
CBoardScene* GetBoardScene();
void SetBoardScene(CBoardScene* scene);
// The host program's directory with a trailing backslash (Windows form, GBK), at most 259
// characters; a longer one is refused (false, the directory becomes empty) rather than cut.
const char* GetBaseDirectory();
bool SetBaseDirectory(const char* directory);

// The skin's three title-bar rectangles (empty when the skin has none).
struct TitleBarRects {
  RECT rect{};
  RECT rect2{};
  RECT exclude{};
};
TitleBarRects& GetTitleBarRects();

// The engine window's procedure before the client's own was installed.
WNDPROC GetPreviousEngineProc();
void SetPreviousEngineProc(WNDPROC proc);

// Forgets everything above (the objects themselves belong to their owners).
void ClearClientState();
