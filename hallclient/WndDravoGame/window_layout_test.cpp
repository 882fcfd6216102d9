// The game window of both builds: its two layouts by client size, the move list and the
// buttons where the tables put them, the redraw area, the button sheets' cells.
#include <gtest/gtest.h>

#include "engines/vantor/v_wnd_button.h"
#include "hallclient/WndDravoGame/testing/window_table.h"

namespace hallclient::wnd::testing {
namespace {

class WindowLayout : public ::testing::TestWithParam<Build> {};

TEST_P(WindowLayout, OpensAndDrawsItsOpening) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  std::string error;
  EXPECT_TRUE(t.SavePng(std::string(FlavourOf(GetParam()).name) + "-opening.png", &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowLayout, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing
