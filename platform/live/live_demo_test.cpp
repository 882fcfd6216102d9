// The demo program end to end: what the X server shows of its live window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/gfx/image_codec.h"
#include "platform/live/live_display_fixture.h"

namespace platform::live::test {
namespace {

// Runs the demo as a separate process, which inherits the DISPLAY and SDL_VIDEODRIVER the fixture
// set, then decodes the screenshot it wrote and probes single pixels.
TEST_F(LiveTest, DemoWindowAsTheXServerShowsIt) {
  const std::string demo = std::string(DRAVO_BINARY_DIR) + "/bin/live-demo";
  if (access(demo.c_str(), X_OK) != 0) GTEST_SKIP() << "live-demo is not built";
  const std::string shot = std::string(DRAVO_BINARY_DIR) + "/live-demo-shot.png";
  // Removes the shot of an earlier run, which could otherwise pass for this one's.
  std::remove(shot.c_str());
  const std::string command = "'" + demo + "' --screenshot '" + shot + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::ifstream in(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  platform::gfx::Surface image;
  std::string error;
  ASSERT_TRUE(platform::gfx::DecodePng({bytes.data(), bytes.size()}, image, error)) << error;
  ASSERT_EQ(image.Width(), 480);
  ASSERT_EQ(image.Height(), 360);
  struct Probe {
    int x, y;
    platform::gfx::Argb color;
  };
  const platform::gfx::Argb frame = 0xFF282C34, square = 0xFFC82828;
  // The probes sit on both sides of two opposite corners: the square spans x 140 to 339 and y 100
  // to 259, so a shift of one pixel either way fails.
  for (const Probe& p : {Probe{0, 359, frame}, Probe{139, 99, frame}, Probe{140, 100, square},
                         Probe{339, 259, square}, Probe{340, 260, frame}}) {
    EXPECT_EQ(image.At(p.x, p.y), p.color) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace platform::live::test
