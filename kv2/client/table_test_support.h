// Shared by the table's end-to-end tests: the stack's names, the board scene's controls, the
// skin's button and dialog places, and clicks at those places.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/hge/hge_gui.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/image_button.h"
#include "kv2/client/testing/client_session.h"
#include "kv2/client/testing/skin_edit.h"
#include "platform/text/gbk.h"

namespace kv2::testing {

inline std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

inline std::vector<std::string> StackNames() {
  std::vector<std::string> names;
  for (CSkinWindow* w : GetDialogStack()) names.push_back(w->GetName());
  return names;
}

inline ImageButton* Button(CSkinWindow* window, int id) {
  return window != nullptr ? dynamic_cast<ImageButton*>(window->GetGUI()->GetCtrl(id)) : nullptr;
}

// Where the skin puts a dialog (DIALOGS offsets; (0, 0) for the board) and a button of it.
struct SkinPoint {
  float x = 0, y = 0;
};
inline SkinPoint DialogPlace(const SkinCopy& skin, const std::string& dialog) {
  if (dialog.empty()) return {};
  return {SkinFloat(skin, "DIALOGS", (dialog + "_Offset_X").c_str()),
          SkinFloat(skin, "DIALOGS", (dialog + "_Offset_Y").c_str())};
}
inline SkinPoint ButtonPlace(const SkinCopy& skin, const std::string& dialog,
                             const std::string& control) {
  const SkinPoint base = DialogPlace(skin, dialog);
  return {base.x + SkinFloat(skin, "CONTROLS", (control + "_Offset_X").c_str()),
          base.y + SkinFloat(skin, "CONTROLS", (control + "_Offset_Y").c_str())};
}
// A click a few pixels inside the button's top-left corner, as the skin places it.
inline void ClickSkinButton(ClientSession& s, const std::string& dialog, const std::string& control) {
  const SkinPoint p = ButtonPlace(s.skin, dialog, control);
  ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << dialog << "/" << control;
  s.Click(static_cast<int>(p.x) + 5, static_cast<int>(p.y) + 5);
}

inline bool Logged(const RecordingGameServices& services, const std::string& part) {
  for (const LoggedLine& line : services.log) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// A hosted client on a fresh skin copy with its table loaded and one frame run.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    scene = GetBoardScene();
    ASSERT_NE(scene, nullptr);
    s.Tick();
  }
  ClientSession s;
  CBoardScene* scene = nullptr;
};

}  // namespace kv2::testing
