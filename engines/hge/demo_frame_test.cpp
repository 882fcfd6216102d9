// The demo frame through the whole engine, saved for a person to look at.
#include <gtest/gtest.h>

#include "engines/hge/demo_scene.h"
#include "engines/hge/engine_test_fixture.h"

namespace hge::testing {
namespace {

class DemoFrameTest : public EngineTest {
 public:
  int ScreenWidth() const override { return demo::kScreenWidth; }
  int ScreenHeight() const override { return demo::kScreenHeight; }
};

TEST_F(DemoFrameTest, BoardPiecesPanelsAndLines) {
  SetPowerOfTwoTextures(true);  // the scene must draw the same with padded textures
  demo::Scene scene(hge);
  RenderFn() = [&] {
    hge->Gfx_BeginScene();
    scene.Render();
    hge->Gfx_EndScene();
    return false;
  };
  RunFrame(nullptr);
  ShowWindow(m_Hwnd, SW_SHOW);  // as the host does after the first frame
  ASSERT_EQ(PresentedFrames(), 1);
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts";
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(SaveFramePng((dir / "hge-demo.png").string(), error)) << error;

  platform::gfx::Surface f = Frame();
  EXPECT_EQ(f.At(5, 5), 0xFF1E3A4Au) << "background";
  // A black piece's ivory face at its centre's left, a red ring on the other side.
  EXPECT_EQ(f.At(static_cast<int>(demo::Scene::X(0)) - 15, static_cast<int>(demo::Scene::Y(0))),
            0xFFF2E6C8u);
  EXPECT_EQ(f.At(static_cast<int>(demo::Scene::X(0)), static_cast<int>(demo::Scene::Y(9))),
            0xFFC01010u);
  size_t lines = 0, quads = 0;
  for (const DrawRecord& r : DrawLog()) {
    (r.kind == DrawRecord::Kind::Line ? lines : quads) += 1;
  }
  EXPECT_EQ(lines, 4u);
  EXPECT_EQ(quads, 2u + 32u + 3u + 200u);
}

}  // namespace
}  // namespace hge::testing
