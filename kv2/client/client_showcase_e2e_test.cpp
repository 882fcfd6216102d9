// The client's controls together in a real client on the generated skin: the board
// background, image buttons in their four looks, a move list in notation, system and chat
// lines in their colours, and 你好 typed into the chat input through the engine window. The
// frame is written as test-artifacts/kv2-client/client-controls.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/hge/hge.h"
#include "engines/hge/hge_resource_manager.h"
#include "engines/hge/hge_testing.h"
#include "kv2/client/board_model.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/image_button.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/scene_factory.h"
#include "kv2/client/testing/client_session.h"
#include "platform/text/gbk.h"

namespace {

using kv2::testing::ClientSession;

std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Shared by the drawing of the chat input and by the test's click, so the two stay in step when
// the input is moved.
constexpr float kChatX = 576, kChatY = 630;

// Builds its controls in LoadLayout, which must succeed before the scene is drawn or updated:
// Render, RenderOverlay and Update use the background and the chat input without checking them.
class ShowcaseScene : public CSkinWindow {
 public:
  explicit ShowcaseScene(hgeResourceManager* rm) : CSkinWindow("Background"), m_Resources(rm) {}

  bool LoadLayout() override {
    m_Background = m_Resources->GetSprite("sprChessBoard_Background");
    if (m_Background == nullptr) return false;
    hgeGUI* gui = GetGUI();
    // The four table buttons, one in each look.
    struct Button {
      const char* texture;
      float x, y, w, h;
    };
    const Button buttons[] = {{"txRepentButtons", 98, 598, 80, 32},
                              {"txDrawButtons", 188, 598, 80, 32},
                              {"txResignButtons", 278, 598, 80, 32},
                              {"txVHButtons", 936, 476, 64, 24}};
    // The buttons take the ids 3 to 6, clear of the list's 1 and the text box's 48.
    int id = 3;
    for (const Button& bt : buttons) {
      auto* b = new ImageButton(id++, bt.x, bt.y, bt.w, bt.h, m_Resources->GetTexture(bt.texture), 0, 0);
      // hgeGUI deletes the controls added to it, so the raw pointers kept in this scene are only
      // borrowed.
      gui->AddCtrl(b);
      m_Buttons.push_back(b);
    }
    // The first button keeps its normal look; the other three are set to hovered, pressed and
    // disabled.
    m_Buttons[1]->MouseOver(true);
    m_Buttons[2]->SetPressed(true);
    m_Buttons[3]->bEnabled = false;
    // The move list of an opening, in notation.
    m_List = new GuiListBox(1, 584, 344, 416, 128, GetGlyphFont(), 0xFF000000, 0xFFFF0101,
                            0xFFFFFFFF, 16, m_Resources->GetSprite("sprListboxHightlight"), true);
    gui->AddCtrl(m_List);
    CBoardModel board;
    board.NewGame(SIDE_RED, 600, 60, 30);
    const int moves[][4] = {{7, 7, 7, 4}, {0, 7, 2, 6}, {9, 7, 7, 6}, {0, 8, 0, 7},
                            {9, 8, 9, 7}, {2, 1, 2, 4}, {6, 2, 5, 2}};
    for (const auto& m : moves) {
      // Both cells are read before MakeMove changes the board, because the notation needs the
      // pieces as they stood before the move.
      const BoardCell from = board.Cell(m[0], m[1]), to = board.Cell(m[2], m[3]);
      // A refused move adds no row, and the moves after it are tried on the unchanged board.
      if (board.MakeMove(m[0], m[1], m[2], m[3]) < 0) continue;
      m_List->AddItem(FormatMoveText(from, to, board.GetMoveCount()).c_str());
    }
    // Selects the newest move, index 6 when all seven were accepted. The test later looks for this
    // row's red text.
    m_List->SetSelectedItem(m_List->GetNumItems() - 1);
    // System and chat lines.
    m_BoxFont = std::make_unique<GlyphFont>(Gbk("宋体").c_str(), 13, false, false, false);
    m_Box = new GuiTextBox(48, 572, 510, 440, 110, m_BoxFont.get(), 7);
    m_Box->SetScrollSprites(m_Resources->GetTexture("txDragUp"), m_Resources->GetTexture("txDragDown"),
                            m_Resources->GetTexture("txDragCenter"), m_Resources->GetTexture("txDrag"));
    gui->AddCtrl(m_Box);
    const std::pair<const char*, DWORD> lines[] = {
        {"[系统]欢迎来到中国象棋！", 0xFFFF0000},   {"[系统]对局开始，红方先行。", 0xFFFF0000},
        {"玩家：你好，请多指教。", 0xFFFFFF00},     {"对手：你好！", 0xFF00FFFF},
        {"[系统]对方请求和棋。", 0xFFFF0000},       {"玩家：不和，继续下 100% 认真", 0xFFFFFF00},
        {"对手：好的 :)", 0xFF00FFFF},              {"[系统]轮到您走棋。", 0xFFFF0000}};
    // The literals are UTF-8, while the controls are given GBK bytes.
    for (auto [text, colour] : lines) m_Box->AddText(Gbk(text).c_str(), 50, colour);
    // The chat input is not added to the GUI, so the scene itself draws it in RenderOverlay and
    // handles its focus in Update.
    m_Edit = GfxEdit::Create(364, 0xFFFFFFFF, Gbk("宋体").c_str(), 12, false, false, true);
    return m_Edit != nullptr;
  }
  void Render() override { m_Background->Render(0, 0); }
  void RenderOverlay() override { m_Edit->Render(kChatX, kChatY); }
  void Update(float, float, float) override { m_Edit->FocusOnClick(); }

  GfxEdit* Edit() const { return m_Edit.get(); }
  GuiListBox* List() const { return m_List; }

 private:
  hgeResourceManager* m_Resources;
  hgeSprite* m_Background = nullptr;
  std::vector<ImageButton*> m_Buttons;
  GuiListBox* m_List = nullptr;
  GuiTextBox* m_Box = nullptr;
  std::unique_ptr<GlyphFont> m_BoxFont;
  std::unique_ptr<GfxEdit> m_Edit;
};

// Gives the test access to the scene the factory made. It owns nothing and is set only once the
// layout has loaded.
ShowcaseScene* g_Scene = nullptr;

// The scene is pushed onto the dialog stack only after its layout has loaded. A failed one is
// therefore still owned here, and is deleted before null is returned.
CSkinWindow* MakeShowcase(const SceneContext& context) {
  auto* scene = new ShowcaseScene(context.resources);
  if (!scene->LoadLayout()) {
    delete scene;
    return nullptr;
  }
  PushDialog(scene);
  g_Scene = scene;
  return scene;
}

TEST(ClientShowcaseTest, ControlsInTheClientOnTheSkin) {
  // The factory has to be in place before the session starts, since the start creates the scene.
  SceneFactory old = SetSceneFactory(&MakeShowcase);
  {
    // The inner block ends the session, and with it the client, before the scene pointer is
    // cleared and the old factory returns.
    ClientSession s;
    ASSERT_TRUE(s.Start());
    ASSERT_NE(g_Scene, nullptr);
    s.Tick();
    s.Click(static_cast<int>(kChatX) + 20, static_cast<int>(kChatY) + 5);  // focus the chat input
    ASSERT_TRUE(g_Scene->Edit()->IsFocused());
    // Each value is one GBK character with the lead byte high: 0xC4E3 stands for the bytes C4 E3.
    // The text compared below is therefore four bytes long.
    s.ImeChar(0xC4E3);  // 你
    s.ImeChar(0xBAC3);  // 好
    s.Tick();
    EXPECT_EQ(std::string(g_Scene->Edit()->GetText()), Gbk("你好"));
    // Seven moves are tried, so this tolerates one refusal.
    EXPECT_GE(g_Scene->List()->GetNumItems(), 6);
    const std::string path = s.SaveFrame("client-controls.png");
    EXPECT_FALSE(path.empty());
    platform::gfx::Surface frame = hge::testing::Frame();
    // The list's selected notation is drawn in its red text colour.
    int red = 0;
    // The ranges cover the list's own rectangle, 416 by 128 from (584, 344), so red elsewhere in
    // the frame is not counted.
    for (int y = 344; y < 472; ++y) {
      // Each comparison adds 0 or 1. Only the exact colour counts, so blended edge pixels of the
      // glyphs are left out.
      for (int x = 584; x < 1000; ++x) red += frame.At(x, y) == 0xFFFF0101u;
    }
    EXPECT_GT(red, 10);
  }
  g_Scene = nullptr;
  SetSceneFactory(old);
}

}  // namespace
