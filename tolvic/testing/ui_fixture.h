// Test support: a fixture for the tolvic windows. Each test starts from a clean window
// service in virtual time with the generated skin as the resource module; a host dialog on a
// test template gives the controls a parent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gfx/glyph_face.h"
#include "platform/registry/registry_store.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog.h"
#include "platform/win/input.h"
#include "tolvic/testing/skin_resources.h"

namespace tolvic::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ResetThisThread();
    InstallSkinResources();
  }
  void TearDown() override {
    platform::testing::ResetThisThread();
    RemoveSkinResources();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
    platform::clock::UseRealTime();
  }
};

// With the settings in a memory store of their own.
class RegistryUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::registry::UseMemoryStore();
  }
  void TearDown() override {
    platform::registry::ReloadStore();
    UiTest::TearDown();
  }
};

// Every pending paint of a window and its children, done now.
inline void PaintAll(HWND top) {
  ::RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Pixels of the "宋体" 9-point templates: 2 dialog units are 3 pixels.
constexpr int Du(int pixels) { return pixels * 2 / 3; }

// The template of a test's host dialog: a visible popup with a caption, in "宋体" 9 points,
// `width` x `height` pixels.
inline platform::ui::DialogTemplate HostTemplate(
    UINT id, int width, int height, std::vector<platform::ui::DialogControlTemplate> controls) {
  platform::ui::DialogTemplate t;
  t.id = id;
  t.caption = "host";
  t.cx = Du(width);
  t.cy = Du(height);
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.fontFace = platform::text::Utf8ToGbk("宋体");
  t.controls = std::move(controls);
  return t;
}

// A modeless dialog made from a template, holding controls for a test; it records the
// commands its controls send.
class HostDialog : public CDialog {
 public:
  explicit HostDialog(UINT templateId) : CDialog(templateId) {}
  std::function<void(CDataExchange*)> exchange;
  struct Command {
    int id;
    int code;
  };
  std::vector<Command> commands;
  int Clicks(int id) const {
    int n = 0;
    for (const Command& c : commands) n += c.id == id && c.code == BN_CLICKED;
    return n;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    if (exchange) exchange(dx);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({static_cast<int>(LOWORD(wParam)), static_cast<int>(HIWORD(wParam))});
    return CDialog::OnCommand(wParam, lParam);
  }
};

}  // namespace tolvic::testing
