/*
 * Builds window buttons from the skin's CONTROLS section, guided by one constant table. To fill a
 * window, the code walks the table for the wanted group, reads a row's sprite and offsets, and
 * adds a button cut from that sprite's texture. Replacing a button takes the same path for one
 * command id, but with a texture the caller supplies; the flat/3D switch does this for four board
 * buttons. Sprites belong to the shared resource manager, so a texture set on one during a
 * replacement is seen by later users of that sprite.
 */
#include "kv2/client/dialog_controls.h"

#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/client_state.h"
#include "kv2/client/image_button.h"
#include "kv2/client/log_context.h"
#include "kv2/client/skin_dialog.h"

namespace {

// Ids repeat between groups (26 stands in several), so a row is identified by group and id
// together. Row order is the order in which buttons are made, and therefore decides which ones
// exist when a later row fails.
constexpr ControlRow kControlTable[] = {
    {GROUP_BOARD, 9, "GameShop"},
    {GROUP_BOARD, 10, "MinimizeWindow"},
    {GROUP_BOARD, 13, "CloseWindow"},
    {GROUP_BOARD, 15, "ChangeSkin"},
    {GROUP_BOARD, 16, "Help"},
    {GROUP_BOARD, 17, "Options"},
    {GROUP_BOARD, 2, "Start"},
    {GROUP_BOARD, 3, "Repent"},
    {GROUP_BOARD, 4, "Draw"},
    {GROUP_BOARD, 5, "Resign"},
    {GROUP_BOARD, 6, "ViewHistory"},
    {GROUP_BOARD, 45, "ChatSend"},
    {GROUP_BOARD, 46, "Screenshots"},
    {GROUP_BOARD, 38, "StepFirst"},
    {GROUP_BOARD, 39, "StepPrePage"},
    {GROUP_BOARD, 40, "StepNextPage"},
    {GROUP_BOARD, 41, "StepLast"},
    {GROUP_RESULT, 27, "OkResult"},
    {GROUP_RESULT, 28, "SaveResult"},
    {GROUP_NO_WINDOW, 14, "OK"},
    {GROUP_NO_WINDOW, 26, "Cancel"},
    {GROUP_SYSTEM_OPTION, 20, "OptionOK"},
    {GROUP_SYSTEM_OPTION, 26, "OptionCancel"},
    {GROUP_SYSTEM_OPTION, 21, "Producer"},
    {GROUP_SYSTEM_OPTION, 18, "OptionSound"},
    {GROUP_SYSTEM_OPTION, 19, "OptionMusic"},
    {GROUP_ASK_GAME_TYPE, 23, "QuickGame"},
    {GROUP_ASK_GAME_TYPE, 24, "NormalGame"},
    {GROUP_ASK_GAME_TYPE, 22, "SetGameType"},
    {GROUP_DRAW, 30, "WantDraw"},
    {GROUP_DRAW, 26, "Cancel"},
    {GROUP_ASK_REPENT, 34, "AgreeDraw"},
    {GROUP_ASK_REPENT, 35, "DisagreeDraw"},
    {GROUP_DISAGREE_DRAW, 26, "OK2"},
    {GROUP_DISAGREE_REPENT, 26, "OK2"},
    {GROUP_ASK_DRAW, 31, "AgreeDraw"},
    {GROUP_ASK_DRAW, 32, "DisagreeDraw"},
    {GROUP_RESIGN, 29, "WantResign"},
    {GROUP_RESIGN, 26, "Cancel"},
    {GROUP_GAME_TYPE_NOTICE, 25, "OK3"},
    {GROUP_GAME_TYPE_NOTICE, 13, "GameOption_QuitGame"},
};
// ControlTable() returns a bare pointer, so callers need kControlRowCount for the length; adding a
// row without raising the count stops the build here.
static_assert(sizeof(kControlTable) / sizeof(kControlTable[0]) == kControlRowCount);

// Serves as the default that means "key absent", which leaves 0 and ordinary negative offsets
// usable. It is a power of two, so a float holds it exactly and the == test below is reliable.
constexpr float kMissing = -2147483648.0f;

std::string Key(const char* control, const char* suffix) { return std::string(control) + suffix; }

void LogMissing(const char* what, const std::string& key, const std::string& value) {
  LogContext("CreateDialogControls", __LINE__, 2)
      .Log("skin key [CONTROLS] %s: %s [%s]", key.c_str(), what, value.c_str());
}

// What one row's keys give: the sprite and the offsets; false (logged) when one is missing.
struct ButtonPlace {
  hgeSprite* sprite = nullptr;
  float x = 0, y = 0;
};
// On false, `place` may be partly filled: a missing Y offset leaves the sprite and X already set.
// Callers drop it in that case.
bool ReadButtonPlace(HGE* hge, hgeResourceManager* resources, const ControlRow& row,
                     ButtonPlace* place) {
  const std::string spriteKey = Key(row.name, "_Sprite");
  // Copied into a string at once, because the engine keeps its answer in one buffer that the next
  // read reuses.
  const std::string spriteName = hge->Ini_GetString("CONTROLS", spriteKey.c_str(), "");
  place->sprite = resources->GetSprite(spriteName.c_str());
  if (place->sprite == nullptr) {
    LogMissing("no such sprite", spriteKey, spriteName);
    return false;
  }
  // Pairs each key suffix with the field it fills: for the row "Draw" this reads "Draw_Offset_X"
  // into x, then "Draw_Offset_Y" into y.
  for (auto [suffix, out] : {std::pair{"_Offset_X", &place->x}, std::pair{"_Offset_Y", &place->y}}) {
    const std::string key = Key(row.name, suffix);
    *out = hge->Ini_GetFloat("CONTROLS", key.c_str(), kMissing);
    if (*out == kMissing) {
      LogMissing("missing", key, "");
      return false;
    }
  }
  return true;
}

// The button of one row cut from `texture` at the sprite's rectangle, in the window's GUI.
void AddButton(HGE* hge, CSkinWindow* window, const ControlRow& row, const ButtonPlace& place,
               HTEXTURE texture) {
  float tx = 0, ty = 0, tw = 0, th = 0;
  place.sprite->GetTextureRect(&tx, &ty, &tw, &th);
  // Offsets are relative to the window: a window at x 100 with an offset of 20 puts the button at
  // 120.
  auto* button = new ImageButton(row.id, window->GetX() + place.x, window->GetY() + place.y,
                                 place.sprite->GetWidth(), place.sprite->GetHeight(), texture,
                                 tx, ty);
  // "_Checked" is looked at only for a check box; a plain button ignores it.
  if (hge->Ini_GetInt("CONTROLS", Key(row.name, "_Trigger_Mode").c_str(), 0) == 1) {
    button->SetMode(true);
    if (hge->Ini_GetInt("CONTROLS", Key(row.name, "_Checked").c_str(), 0) == 1) {
      button->SetPressed(true);
    }
  }
  window->GetGUI()->AddCtrl(button);
}

// A dialog that only its buttons could close, left without any: Esc closes it instead.
void KeepClosable(CSkinWindow* window, int made) {
  auto* dialog = dynamic_cast<CSkinDialog*>(window);
  // Windows that are not a CSkinDialog are left alone, as are dialogs that Esc already closes or
  // that got at least one button.
  if (dialog == nullptr || dialog->m_Closable || made > 0) return;
  dialog->m_Closable = true;
  LogContext("CreateDialogControls", __LINE__, 2)
      .Log("dialog [%s] has no buttons: Esc closes it", dialog->GetName().c_str());
}

}  // namespace

const ControlRow* ControlTable() { return kControlTable; }

// A group without rows in the table yields true and no buttons, and KeepClosable is not consulted;
// that happens only when a row fails.
bool CreateDialogControls(CSkinWindow* window, int group) {
  HGE* hge = GetHge();
  hgeResourceManager* resources = GetResourceManager();
  if (window == nullptr || hge == nullptr || resources == nullptr) return false;
  int made = 0;
  for (const ControlRow& row : kControlTable) {
    if (row.group != group) continue;
    ButtonPlace place;
    if (!ReadButtonPlace(hge, resources, row, &place)) {
      KeepClosable(window, made);
      return false;
    }
    AddButton(hge, window, row, place, place.sprite->GetTexture());
    ++made;
  }
  return true;
}

bool ReplaceDialogControl(CSkinWindow* window, int group, int id, HTEXTURE texture) {
  HGE* hge = GetHge();
  hgeResourceManager* resources = GetResourceManager();
  if (window == nullptr || hge == nullptr || resources == nullptr) return false;
  for (const ControlRow& row : kControlTable) {
    if (row.group != group || row.id != id) continue;
    ButtonPlace place;
    // Read before the old button is removed, so a missing skin key leaves the window as it was.
    if (!ReadButtonPlace(hge, resources, row, &place)) return false;
    // The new button carries the same id, so the old one has to go first.
    window->GetGUI()->DelCtrl(id);
    place.sprite->SetTexture(texture);
    AddButton(hge, window, row, place, texture);
  }
  // Also reached when no row matches the group and id.
  return true;
}

void ReplaceViewButtons(CSkinWindow* window, bool threeD) {
  hgeResourceManager* resources = GetResourceManager();
  if (window == nullptr || resources == nullptr) return;
  // The ids are those of the Repent, Draw, Resign and ViewHistory rows of the board group.
  const std::pair<int, const char*> buttons[] = {
      {3, "txRepentButtons"}, {4, "txDrawButtons"}, {5, "txResignButtons"}, {6, "txVHButtons"}};
  for (auto [id, texture] : buttons) {
    // For id 4 this gives "txDrawButtons_3D" in the 3D view and "txDrawButtons" in the flat one.
    const std::string name = threeD ? std::string(texture) + "_3D" : std::string(texture);
    const HTEXTURE look = resources->GetTexture(name.c_str());
    if (look == 0) {
      // The button keeps the look it has rather than turning blank.
      LogContext("ReplaceViewButtons", __LINE__, 2).Log("no texture [%s]", name.c_str());
      continue;
    }
    ReplaceDialogControl(window, GROUP_BOARD, id, look);
  }
}
