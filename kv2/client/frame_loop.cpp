#include "kv2/client/frame_loop.h"

#include <string>
#include <utility>
#include <vector>

#include "engines/hge/hge.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/title_bar.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

bool g_Quit = false;
double g_SceneTime = 0;

std::pair<CSkinWindow*, uint64_t> Top() {
  CSkinWindow* top = GetTopDialog();
  return {top, top != nullptr ? top->Serial() : 0};
}

RECT IniRect(HGE* hge, const char* key) {
  // The engine's answer lives in one buffer: copy it before the next read.
  const std::string text = hge->Ini_GetString("GENERAL", key, "");
  RECT rect{};
  ParseIntRect(text.c_str(), rect);
  return rect;
}

void Commands(HGE* hge, float dt) {
  HWND engine = hge->System_GetState(HGE_HWND);
  if (!hge->Input_IsMouseOver() || !IsWindowVisible(engine)) return;
  auto [top, serial] = Top();
  const int id = top->GetGUI()->Update(dt);
  // The window sees the command first; the map gets the rest, id 0 included.
  if (!top->OnCommand(id) && IsDialogStacked(top, serial)) DispatchCommand(id, top);
}

void TitleBarCursor(HGE* hge, hgeResourceManager* resources, CSkinWindow* top) {
  const RECT bar = IniRect(hge, "TitleBar_Rect");
  const RECT bar2 = IniRect(hge, "TitleBar_Rect_2");
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  const int x = static_cast<int>(mx), y = static_cast<int>(my);
  hgeGUI* gui = top->GetGUI();
  if (PointInRect(bar, x, y) || PointInRect(bar2, x, y)) {
    hge->System_SetState(HGE_HIDEMOUSE, false);  // the system arrow shows over the title bar
    gui->SetCursor(nullptr);
  } else {
    gui->SetCursor(resources->GetSprite("curDefault"));
    hge->System_SetState(HGE_HIDEMOUSE, true);
  }
}

void MouseAndKeys(HGE* hge, CSkinWindow* top, float mx, float my) {
  const uint64_t serial = top->Serial();
  top->MouseMove(mx, my);
  const int key = hge->Input_GetKey();
  if (key == 0 || Top() != std::make_pair(top, serial)) return;
  if (key != HGEK_LBUTTON) {
    top->KeyClick(key);
    return;
  }
  if (!hge->Input_IsMouseOver()) return;
  if (!top->LButtonDown(mx, my)) {
    // A click on the skin that no window takes reaches the hosting window.
    const LPARAM where = MAKELPARAM(static_cast<WORD>(static_cast<int>(mx)),
                                    static_cast<WORD>(static_cast<int>(my)));
    PostMessageA(hge->System_GetState(HGE_HWNDPARENT), WM_LBUTTONDOWN, MK_LBUTTON, where);
  }
}

void UpdateAll(float mx, float my, float dt) {
  // A copy, so an update may push or close windows; a window closed meanwhile is skipped.
  std::vector<std::pair<CSkinWindow*, uint64_t>> copy;
  for (CSkinWindow* window : GetDialogStack()) copy.emplace_back(window, window->Serial());
  for (auto [window, serial] : copy) {
    if (IsDialogStacked(window, serial)) window->Update(mx, my, dt);
  }
}

}  // namespace

void SetQuitFlag() { g_Quit = true; }
void ClearQuitFlag() { g_Quit = false; }
bool GetQuitFlag() { return g_Quit; }
float GetSceneTime() { return static_cast<float>(g_SceneTime); }

bool RunFrame() {
  HGE* hge = GetHge();
  hgeResourceManager* resources = GetResourceManager();
  if (g_Quit || hge == nullptr || resources == nullptr) return true;
  const float dt = hge->Timer_GetDelta();
  g_SceneTime += dt;
  const uint64_t rememberedTop = Top().second;
  // Input goes to the window that was on top when the frame began, and only while it still
  // is: a window that a command opened gets none in this frame, one that closed gets none.
  auto stillOnTop = [&] {
    auto [top, serial] = Top();
    return top != nullptr && serial == rememberedTop ? top : nullptr;
  };

  if (GetTopDialog() != nullptr) Commands(hge, dt);
  if (g_Quit) return true;
  if (CSkinWindow* top = stillOnTop()) TitleBarCursor(hge, resources, top);
  if (g_Quit) return true;
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  if (CSkinWindow* top = stillOnTop()) MouseAndKeys(hge, top, mx, my);
  if (g_Quit) return true;
  UpdateAll(mx, my, dt);
  if (g_Quit) return true;
  // A window that came on top during this frame gets its GUI going at once.
  auto [top, serial] = Top();
  if (top != nullptr && serial != rememberedTop) top->GetGUI()->Update(dt);
  return g_Quit;
}

bool RenderFrame() {
  HGE* hge = GetHge();
  if (g_Quit || hge == nullptr) return true;
  hge->Gfx_BeginScene(0);
  auto& stack = GetDialogStack();
  for (size_t i = 0; i < stack.size(); ++i) {
    CSkinWindow* window = stack[i];
    window->Render();
    window->GetGUI()->Render();
    window->RenderOverlay();
  }
  hge->Gfx_EndScene();
  // The engine window is shown once a frame has been drawn into it.
  HWND engine = hge->System_GetState(HGE_HWND);
  if (engine != nullptr && !IsWindowVisible(engine)) ShowWindow(engine, SW_SHOW);
  return g_Quit;
}
