// Fuzzes the board scene's layout load over skin ini text: the input becomes the skin's
// Dravo.ini in a hosted client, and a board scene loads its layout from it, makes the table's
// buttons, places them and opens the result dialog with its points. A load either fails or
// leaves a table whose divisors are positive and whose text box shows at least one row.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/skin_dialog.h"
#include "kv2/client/testing/client_session.h"
#include "platform/gfx/glyph_face.h"

namespace {

struct Setup {
  Setup() {
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
    session = std::make_unique<kv2::testing::ClientSession>();
    if (!session->Start() || GetBoardScene() == nullptr) __builtin_trap();
    ini = session->skin.Root() / "Skin" / "Dravo" / "Dravo.ini";
  }
  std::unique_ptr<kv2::testing::ClientSession> session;
  std::filesystem::path ini;
};

}  // namespace

// The hosted client lives for the whole run; at exit the main thread's window state is gone
// before static objects are destroyed, so its teardown cannot run then and what it holds
// would be reported as leaked. Each input's scene and dialogs are freed within the run (and
// the same load is checked for leaks by the table's tests).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  {
    std::ofstream out(setup.ini, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto scene = std::make_unique<CBoardScene>(GetResourceManager(), GetGameServices());
  if (scene->LoadLayout()) {
    if (!(scene->m_Layout.Board_Grid_Width > 0) || !(scene->m_Layout.Board_Grid_Height > 0) ||
        !(scene->m_Layout.History_Size >= 1)) {
      __builtin_trap();
    }
    if (scene->m_TextBox == nullptr || scene->m_TextBox->Rows() < 1) __builtin_trap();
    if (CheckedStepFormat(scene->m_Layout.CurrSteps_Format) != scene->m_Layout.CurrSteps_Format) {
      __builtin_trap();
    }
    CreateDialogControls(scene.get(), GROUP_BOARD);
    scene->PlaceChatButtons();
    ReplaceViewButtons(scene.get(), true);
  }
  CDlgGameResult result(1, 2);
  CreateDialogControls(&result, GROUP_RESULT);
  CSkinDialog question("dlgAskDraw", true);
  CreateDialogControls(&question, GROUP_ASK_DRAW);
  return 0;
}
