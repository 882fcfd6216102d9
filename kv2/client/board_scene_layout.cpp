// The board scene's table layout from the skin ini: every position, size and time of the
// table, the clock digits, the move list, the chat input, the text box and its font; then
// the table reset and the scheduler start. A missing or unusable key fails the load with a
// log line naming it; the values read before it stay.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/log_context.h"
#include "platform/text/gbk.h"

namespace {

constexpr float kMissing = -2147483648.0f;
// No table is this far from its window: a value beyond it is a broken skin, and keeping it
// out keeps every later conversion to int defined.
constexpr float kLargestCoordinate = 1000000.0f;
constexpr int kHistoryList = 1;
constexpr int kTextBox = 48;

void LogKey(int line, const char* section, const char* key, const char* what) {
  LogContext("CBoardScene::LoadLayout", line, 2).Log("skin key [%s] %s: %s", section, key, what);
}

// A rectangle key: "-100,-100,-100,-100" when missing; coordinates after a bad one stay -100.
hgeRect ReadRect(HGE* hge, const char* key) {
  const std::string text = hge->Ini_GetString("GENERAL", key, "-100,-100,-100,-100");
  float v[4] = {-100, -100, -100, -100};
  if (!ParseFloatRect(text, &v[0], &v[1], &v[2], &v[3])) {
    LogKey(__LINE__, "GENERAL", key, "not four numbers; the rest stays -100");
  }
  for (float& f : v) f = std::clamp(f, -kLargestCoordinate, kLargestCoordinate);
  return hgeRect(v[0], v[1], v[2], v[3]);
}

// SystemInput_nShow as atoi reads it, bounded (no box shows a thousand lines).
int ReadLineCount(HGE* hge) {
  const std::string text = hge->Ini_GetString("GENERAL", "SystemInput_nShow", "5");
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp(value, -1000L, 1000L));
}

}  // namespace

bool CBoardScene::LoadLayout() {
  HGE* hge = GetHge();
  if (hge == nullptr) {
    LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("no engine");
    return false;
  }

  const LayoutKey* keys = LayoutKeys();
  for (int i = 0; i < kLayoutFloatCount; ++i) {
    const float value = hge->Ini_GetFloat(keys[i].section, keys[i].key, kMissing);
    if (value == kMissing) {
      LogKey(__LINE__, keys[i].section, keys[i].key, "missing");
      return false;
    }
    if (!(std::fabs(value) <= kLargestCoordinate)) {
      LogKey(__LINE__, keys[i].section, keys[i].key, "out of range");
      return false;
    }
    m_Layout.*keys[i].value = value;
  }
  // Divisors: the grid spacing maps clicks to squares, the row size the list's clicks to rows.
  const std::pair<const char*, bool> divisors[] = {
      {"Board_Grid_Width", m_Layout.Board_Grid_Width > 0},
      {"Board_Grid_Height", m_Layout.Board_Grid_Height > 0},
      {"History_Size", m_Layout.History_Size >= 1},
  };
  for (auto [key, ok] : divisors) {
    if (!ok) {
      LogKey(__LINE__, "GENERAL", key, "must be positive (History_Size at least 1)");
      return false;
    }
  }

#define KV2_LAYOUT_READ_POINT(section, key)                                     \
  {                                                                             \
    const std::string text = hge->Ini_GetString(#section, #key, "");            \
    if (!ParsePoint(text, &m_Layout.key.x, &m_Layout.key.y)) {                  \
      LogKey(__LINE__, #section, #key, "not a point");                          \
      return false;                                                             \
    }                                                                           \
  }
  KV2_BOARD_LAYOUT_POINTS(KV2_LAYOUT_READ_POINT)
#undef KV2_LAYOUT_READ_POINT

  const std::string format = hge->Ini_GetString("GENERAL", "CurrSteps_Format", "");
  m_Layout.CurrSteps_Format = CheckedStepFormat(format);
  if (m_Layout.CurrSteps_Format != format) {
    LogKey(__LINE__, "GENERAL", "CurrSteps_Format", "not one %d: \"%d\" is used");
  }
  const std::pair<const char*, std::string*> texts[] = {
      {"Image_1", &m_SelfFace},        {"Image_2", &m_OpponentFace}, {"NickName_1", &m_SelfName},
      {"NickName_2", &m_OpponentName}, {"Grade_1", &m_SelfGrade},    {"Grade_2", &m_OpponentGrade},
  };
  for (auto [key, text] : texts) *text = hge->Ini_GetString("USERS", key, "");

  hgeResourceManager* resources = GetResourceManager();
  if (resources == nullptr) {
    LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("no resources");
    return false;
  }
  if (resources->GetSprite("sprChessBoard_Background") == nullptr) {
    LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("no sprite [sprChessBoard_Background]");
    return false;
  }
  std::fill(std::begin(m_ClockDigits), std::end(m_ClockDigits), nullptr);
  for (int digit = 0; digit < 10; ++digit) {
    const std::string name = "sprClockNumber_" + std::to_string(digit);
    m_ClockDigits[digit] = resources->GetSprite(name.c_str());
    if (m_ClockDigits[digit] == nullptr) {
      LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("no sprite [%s]", name.c_str());
      return false;
    }
  }

  GlyphFont* clientFont = GetGlyphFont();
  if (clientFont != nullptr) clientFont->SetColor(0xFF000000);

  hgeGUI* gui = GetGUI();
  gui->DelCtrl(kHistoryList);  // frees the list of an earlier load
  m_HistoryList = new GuiListBox(kHistoryList, m_Layout.History_Offset_X, m_Layout.History_Offset_Y,
                                 m_Layout.History_Width, m_Layout.History_Height, clientFont,
                                 0xFF000000, 0xFFFF0101, 0xFFFFFFFF, m_Layout.History_Size,
                                 resources->GetSprite("sprListboxHightlight"), true);
  gui->AddCtrl(m_HistoryList);

  m_Layout.ChatInput_Rect = ReadRect(hge, "ChatInput_Rect");
  m_Layout.ChatInput_Rect_Watch = ReadRect(hge, "ChatInput_Rect_Watch");
  m_ChatInput.reset();
  const float chatWidth = std::trunc(m_Layout.ChatInput_Rect.x2 - m_Layout.ChatInput_Rect.x1);
  m_ChatInput = CreateChatInput(std::max(0.0f, chatWidth));
  if (m_ChatInput == nullptr) {
    LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("the chat input could not be made");
    return false;
  }

  m_Layout.SystemInput_Rect = ReadRect(hge, "SystemInput_Rect");
  m_Layout.SystemInput_Rect_Watch = ReadRect(hge, "SystemInput_Rect_Watch");
  m_Layout.SystemInput_nShow = ReadLineCount(hge);
  if (m_Layout.SystemInput_nShow < 0) {
    LogKey(__LINE__, "GENERAL", "SystemInput_nShow", "negative: one row is shown");
  }
  gui->DelCtrl(kTextBox);  // frees the box of an earlier load
  m_TextBox = nullptr;

  m_OwnFont = std::make_unique<GlyphFont>(GBK_TEXT("宋体").c_str(), 13, false, false, false);

  const hgeRect& box = m_Layout.SystemInput_Rect;
  const int rows = std::max(1, m_Layout.SystemInput_nShow + 1);
  m_TextBox = new GuiTextBox(kTextBox, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1,
                             m_OwnFont.get(), rows);
  m_TextBox->SetScrollSprites(resources->GetTexture("txDragUp"), resources->GetTexture("txDragDown"),
                              resources->GetTexture("txDragCenter"), resources->GetTexture("txDrag"));
  gui->AddCtrl(m_TextBox);

  // The window stays at (0, 0): the board's place is Board_Offset, and the grid origin is
  // taken from it once, here.
  m_Layout.Board_Grids_Offset_X += m_Layout.Board_Offset_X;
  m_Layout.Board_Grids_Offset_Y += m_Layout.Board_Offset_Y;
  m_PendingFrom = nullptr;
  m_PendingTo = nullptr;
  const float cellW = m_Layout.Board_Grid_Width, cellH = m_Layout.Board_Grid_Height;
  const float left = m_Layout.Board_Grids_Offset_X - cellW / 2;
  const float top = m_Layout.Board_Grids_Offset_Y - cellH / 2;
  m_BoardRect2D.Set(left, top, left + 9 * cellW, top + 10 * cellH);

  LoadSetup();

  m_LastClockTime = 0;
  m_SceneClock.Restart();
  if (!StartScheduler()) {
    // Without the worker no timed sound, no result animation and no result dialog.
    LogContext("CBoardScene::LoadLayout", __LINE__, 2).Log("the scheduler thread did not start");
    return false;
  }
  return true;
}

std::unique_ptr<GfxEdit> CBoardScene::CreateChatInput(float width) {
  return GfxEdit::Create(width, 0xFFFFFFFF, GBK_TEXT("宋体").c_str(), 12, false, false, true);
}

bool CBoardScene::StartScheduler() { return m_Scheduler.Start(); }

void CBoardScene::SelectBoardRect() {
  m_ActiveBoardRect = HasFlag(SCENE_BOARD_3D) ? m_BoardRect3D : m_BoardRect2D;
}

void CBoardScene::PlaceChatButtons() {
  SelectBoardRect();
  hgeGUI* gui = GetGUI();
  HGE* hge = GetHge();
  if (hge == nullptr || gui->GetCtrl(38) == nullptr) return;
  gui->MoveCtrl(kHistoryList, m_Layout.History_Offset_X, m_Layout.History_Offset_Y);
  gui->MoveCtrl(38, m_Layout.StepFirst_Offset_X, m_Layout.StepFirst_Offset_Y);
  gui->MoveCtrl(39, m_Layout.StepPrePage_Offset_X, m_Layout.StepPrePage_Offset_Y);
  gui->MoveCtrl(40, m_Layout.StepNextPage_Offset_X, m_Layout.StepNextPage_Offset_Y);
  gui->MoveCtrl(41, m_Layout.StepLast_Offset_X, m_Layout.StepLast_Offset_Y);
  gui->MoveCtrl(kTextBox, m_Layout.SystemInput_Rect.x1, m_Layout.SystemInput_Rect.y1);
  gui->MoveCtrl(45, hge->Ini_GetFloat("CONTROLS", "ChatSend_Offset_X", 0),
                hge->Ini_GetFloat("CONTROLS", "ChatSend_Offset_Y", 0));
  gui->MoveCtrl(46, hge->Ini_GetFloat("CONTROLS", "Screenshots_Offset_X", 0),
                hge->Ini_GetFloat("CONTROLS", "Screenshots_Offset_Y", 0));
}
