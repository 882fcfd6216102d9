// Drawing of the board scene not built yet: the board image alone, at the skin's board place.
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"

// The view flag is read on each call, so toggling SCENE_BOARD_3D changes the image at the next
// frame with nothing to reload.
void CBoardScene::Render() {
  hgeResourceManager* resources = GetResourceManager();
  if (resources == nullptr) return;
  const char* name =
      HasFlag(SCENE_BOARD_3D) ? "sprChessBoard_3DBackground" : "sprChessBoard_Background";
  // LoadLayout insists only on the flat background, so the 3D one can be null even after a
  // successful load.
  if (hgeSprite* board = resources->GetSprite(name)) {
    // LoadLayout adds this same offset to the grid origin, which keeps the image and the squares
    // aligned.
    board->Render(m_Layout.Board_Offset_X, m_Layout.Board_Offset_Y);
  }
}

void CBoardScene::RenderOverlay() {}
bool CBoardScene::MouseMove(float, float) { return false; }
void CBoardScene::Render2D() {}
void CBoardScene::Render3D() {}
void CBoardScene::Compute3DColumnAngles() {}
void CBoardScene::Compute3DRowScales() {}
void CBoardScene::GetPieceAngle(float*, int) {}
void CBoardScene::DrawClock(float, float, float, DWORD) {}
void CBoardScene::DrawText(GlyphFont*, float, float, const char*, DWORD) {}
