// The board scene's life: construction and destruction.
#include "kv2/client/board_scene.h"

#include "engines/hge/hge.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"

CBoardScene::CBoardScene(hgeResourceManager* /*resources*/, IGameServices* services)
    : CSkinWindow("Background"), m_Services(services) {}

CBoardScene::~CBoardScene() {
  m_Scheduler.Stop(true, 1000);
  // The music would play on after the table is gone.
  if (m_MusicChannel != 0 && GetHge() != nullptr) GetHge()->Channel_Stop(m_MusicChannel);
  m_MusicChannel = 0;
  // The text box draws with the own font: it goes before the font does.
  hgeGUI* gui = GetGUI();
  gui->DelCtrl(48);
  gui->DelCtrl(1);
  m_TextBox = nullptr;
  m_HistoryList = nullptr;
  m_ChatInput.reset();
  m_OwnFont.reset();
  if (GetBoardScene() == this) SetBoardScene(nullptr);
}

void CBoardScene::Release() {}
