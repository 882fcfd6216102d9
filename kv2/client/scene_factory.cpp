/*
 * Makes the client's scene through a replaceable function pointer, where null stands for the board
 * scene. The background factory looks up its sprite before allocating, so a failure leaves nothing
 * on the dialog stack.
 */
#include "kv2/client/scene_factory.h"

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/dialog_stack.h"

namespace {

class BackgroundScene : public CSkinWindow {
 public:
  explicit BackgroundScene(hgeSprite* background)
      : CSkinWindow("Background"), m_Background(background) {}
  void Render() override { m_Background->Render(m_X, m_Y); }

 private:
  hgeSprite* m_Background;  // the resource manager's
};

SceneFactory g_Factory = nullptr;

}  // namespace

CSkinWindow* CreateBackgroundScene(const SceneContext& context) {
  if (context.resources == nullptr) return nullptr;
  hgeSprite* background = context.resources->GetSprite("sprChessBoard_Background");
  if (background == nullptr) return nullptr;
  auto* scene = new BackgroundScene(background);
  PushDialog(scene);
  return scene;
}

SceneFactory SetSceneFactory(SceneFactory factory) {
  // Never returns null: an unset pointer comes back as CreateBoardScene, so passing the result in
  // again restores the earlier behaviour.
  SceneFactory old = g_Factory != nullptr ? g_Factory : &CreateBoardScene;
  g_Factory = factory;
  return old;
}

CSkinWindow* CreateClientScene(const SceneContext& context) {
  return (g_Factory != nullptr ? g_Factory : &CreateBoardScene)(context);
}
