// Test fixture for the client's controls: the engine as a child of a host window (virtual
// time), glyphs from the synthetic source, a GUI whose frames see the input the helpers send
// to the engine window, and pictures written under test-artifacts/kv2-client.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engines/hge/engine_test_fixture.h"
#include "engines/hge/hge_gui.h"
#include "platform/gfx/glyph_face.h"
#include "platform/gfx/image_codec.h"

namespace kv2::testing {

class ControlTest : public hge::testing::EngineTest {
 public:
  int ScreenWidth() const override { return 400; }
  int ScreenHeight() const override { return 300; }
  void BeforeInitiate() override {
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
  }
  void TearDown() override {
    delete m_Gui;
    m_Gui = nullptr;
    EngineTest::TearDown();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
  }

  hgeGUI& Gui() {
    if (m_Gui == nullptr) m_Gui = new hgeGUI();
    return *m_Gui;
  }
  // One engine frame in which the GUI takes the input gathered since the last one; the id
  // the GUI reported.
  int GuiFrame() {
    int fired = 0;
    RunFrame([&] { fired = Gui().Update(0.04f); });
    return fired;
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    GuiFrame();
    LeftDown(x, y);
    GuiFrame();
  }
  // The quads of the draw log, in order.
  std::vector<hge::testing::DrawRecord> Quads() const {
    std::vector<hge::testing::DrawRecord> quads;
    for (const auto& r : hge::testing::DrawLog()) {
      if (r.kind == hge::testing::DrawRecord::Kind::Quad) quads.push_back(r);
    }
    return quads;
  }
  static std::filesystem::path ArtifactDir() {
    auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts" / "kv2-client";
    std::filesystem::create_directories(dir);
    return dir;
  }

 private:
  hgeGUI* m_Gui = nullptr;
};

}  // namespace kv2::testing
