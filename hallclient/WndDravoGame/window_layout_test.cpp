// The game window of both builds: its two layouts by client size, the move list and the
// buttons where the tables put them, the redraw area, the button sheets' cells, the hit test's
// edges (dravo-pellum's from its panel origin), what that origin moves, nothing drawn without
// the pictures.
#include <gtest/gtest.h>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/v_sprite.h"
#include "engines/vantor/v_wnd_button.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "hosts/hall/host/cwnd_game.h"
#include "hosts/pellum3/host/cwnd_game.h"
#include "platform/gfx/image_codec.h"

namespace hallclient::wnd::testing {
namespace {

class WindowLayout : public ::testing::TestWithParam<Build> {
 protected:
  const VArea& Area(WindowTable& t) const {
    if (t.Hall()) return static_cast<CWndGame*>(t.Sim().Window())->m_Area;
    return static_cast<Orvane2::CWndGame*>(t.Sim().Window())->m_Area;
  }
};

TEST_P(WindowLayout, OpensAndDrawsItsOpening) {
  for (auto [w, h] : {std::pair{1004, 680}, std::pair{780, 540}}) {
    WindowTable t({GetParam(), w, h});
    ASSERT_TRUE(t.Opened());
    std::string error;
    const std::string name = std::string(FlavourOf(GetParam()).name) + "-opening-" + std::to_string(w) + ".png";
    EXPECT_TRUE(t.SavePng(name, &error)) << error;
  }
}

// Small below 720 x 640; a size change moves the list and every button to the new layout.
TEST_P(WindowLayout, TheClientSizePicksTheLayout) {
  struct Case {
    int w, h, layout;
  } cases[] = {{719, 900, kLayoutSmall}, {1024, 639, kLayoutSmall}, {720, 640, kLayoutNormal}, {1004, 680, kLayoutNormal}};
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ::MoveWindow(t.Window(), 0, 0, c.w, c.h, TRUE);
    const Layout& l = t.T().layout[c.layout];
    const RECT list = t.ListRect();
    EXPECT_EQ(list.left, l.listBox.x);
    EXPECT_EQ(list.top, l.listBox.y);
    EXPECT_EQ(list.right - list.left, l.listBox.w);
    EXPECT_EQ(list.bottom - list.top, l.listBox.h);
    for (const auto& spec : t.T().buttons) {
      const VWndButton* b = t.Button(spec.id);
      ASSERT_NE(b, nullptr) << spec.id;
      EXPECT_EQ(b->GetRect().left, spec.at[c.layout].x) << spec.id;
      EXPECT_EQ(b->GetRect().top, spec.at[c.layout].y) << spec.id;
    }
    // The engine presents everywhere but over the list box.
    const VArea& area = Area(t);
    EXPECT_FALSE(area.Contains(l.listBox.x + 5, l.listBox.y + 5));
    if (l.listBox.x < c.w) {
      EXPECT_TRUE(area.Contains(l.listBox.x - 5, l.listBox.y + 5));
    }
    EXPECT_TRUE(area.Contains(5, 5));
  }
}

// The four cells of a button's sheet are its normal, hover, pressed and disabled looks.
TEST_P(WindowLayout, AButtonsSheetCellsAreItsLooks) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  VSprite* sheet = t.Sim().Graph().Load("Dravo\\Data\\BTN\\btn_ks.zpc", 0x11);
  ASSERT_NE(sheet, nullptr);
  const int cw = sheet->GetWidth() / 4, ch = sheet->GetHeight();
  const ButtonSpec& start = t.T().buttons[0];
  const int bx = start.at[kLayoutNormal].x, by = start.at[kLayoutNormal].y;
  auto look = [&] {
    std::string error;
    EXPECT_TRUE(t.SavePng("look.png", &error)) << error;
    platform::gfx::Surface picture;
    EXPECT_TRUE(platform::gfx::LoadImageFile((t.Dir() / "look.png").string(), picture, error)) << error;
    return picture;
  };
  auto cellPixel = [&](int cell, int x, int y) { return sheet->Pixels().At(cell * cw + x, y); };
  // A point of the button where the four cells differ.
  int px = -1, py = -1;
  for (int y = 2; y < ch - 2 && px < 0; ++y) {
    for (int x = 2; x < cw - 2; ++x) {
      const uint32_t p0 = cellPixel(0, x, y), p1 = cellPixel(1, x, y), p2 = cellPixel(2, x, y), p3 = cellPixel(3, x, y);
      if ((p0 >> 24) == 255 && (p1 >> 24) == 255 && (p2 >> 24) == 255 && (p3 >> 24) == 255 && p0 != p1 &&
          p0 != p2 && p0 != p3 && p1 != p2 && p1 != p3 && p2 != p3) {
        px = x, py = y;
        break;
      }
    }
  }
  ASSERT_GE(px, 0) << "the sheet's four looks differ somewhere";
  auto shows = [&](int cell) { return (look().At(bx + px, by + py) & 0xFFFFFF) == (cellPixel(cell, px, py) & 0xFFFFFF); };
  t.Sim().MouseMove(5, 5);
  EXPECT_TRUE(shows(0)) << "normal";
  t.Sim().MouseMove(bx + px, by + py);
  EXPECT_TRUE(shows(1)) << "hover";
  t.Sim().MouseDown(bx + px, by + py);
  EXPECT_TRUE(shows(2)) << "pressed";
  t.Sim().MouseUp(5, 5);
  t.Button(100)->Disable();
  EXPECT_TRUE(shows(3)) << "disabled";
  t.Sim().Graph().ReleaseVSprite(sheet);
}

// The cell under the pointer counts from where the board is drawn: dravo-pellum's panel
// origin included.
TEST_P(WindowLayout, TheHitTestsEdges) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  POINT o{0, 0};
  if (!t.Hall()) {
    o = POINT{30, 20};
    static_cast<Orvane2::CWndGame*>(t.Sim().Window())->SetPanelOrigin(o);
  }
  t.Begin();
  t.Advance(3000);
  const Layout& l = t.L();
  struct Case {
    int dx, dy;  // from the top-left of cell (0, 9), red's rook
    bool selects;
  } cases[] = {
      {0, 0, true}, {-1, 0, false}, {l.step.x - 1, 0, true}, {0, l.step.y - 1, true}, {0, l.step.y, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    t.ClearSounds();
    t.Sim().Click(o.x + l.origin.x + c.dx, o.y + l.origin.y + 9 * l.step.y + c.dy);
    t.Advance(1000);
    const auto sounds = t.Sounds();
    EXPECT_EQ(!sounds.empty() && sounds.front() == "select.wav", c.selects);
    t.Sim().RightClick(900, 10);  // the selection goes again
  }
}

// dravo-pellum draws its board and places its buttons and redraw area from the host's panel
// origin; the move list stays at its table rectangle.
TEST_P(WindowLayout, ThePanelOriginMovesTheTableButNotTheList) {
  if (GetParam() == Build::Hall) GTEST_SKIP() << "dravo-hall has no panel origin";
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  const POINT o{30, 20};
  static_cast<Orvane2::CWndGame*>(t.Sim().Window())->SetPanelOrigin(o);
  ::MoveWindow(t.Window(), 0, 0, 1010, 690, TRUE);  // the host resizes: the window places its parts again
  const Layout& l = t.T().layout[kLayoutNormal];
  const RECT list = t.ListRect();
  EXPECT_EQ(list.left, l.listBox.x);
  EXPECT_EQ(list.top, l.listBox.y);
  for (const auto& spec : t.T().buttons) {
    const VWndButton* b = t.Button(spec.id);
    ASSERT_NE(b, nullptr) << spec.id;
    EXPECT_EQ(b->GetRect().left, spec.at[kLayoutNormal].x + o.x) << spec.id;
    EXPECT_EQ(b->GetRect().top, spec.at[kLayoutNormal].y + o.y) << spec.id;
  }
  const VArea& area = Area(t);
  EXPECT_FALSE(area.Contains(o.x - 1, o.y + 5));
  EXPECT_TRUE(area.Contains(o.x + 5, o.y + 5));
  EXPECT_FALSE(area.Contains(o.x + l.listBox.x + 5, o.y + l.listBox.y + 5));
  bool board = false;
  for (const auto& r : t.DrawFrame()) {
    board = board || (r.sprite.find("chess_back") != std::string::npos && r.x == o.x + l.back.x && r.y == o.y + l.back.y);
  }
  EXPECT_TRUE(board);
}

TEST_P(WindowLayout, AMissingPictureFailsLoadingAndNothingIsDrawn) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  // Without its pictures the window draws nothing (the host may draw before or after them);
  // its buttons keep their own looks.
  auto tablePictures = [&] {
    size_t n = 0;
    for (const auto& r : t.DrawFrame()) {
      n += r.sprite.find("Dravo") != std::string::npos && r.sprite.find("BTN") == std::string::npos ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(tablePictures(), 0u);
  t.Sim().ReleaseRes();
  EXPECT_EQ(tablePictures(), 0u);
  // A picture gone from the folder: loading reports it and keeps nothing.
  std::filesystem::remove(t.Dir() / "Dravo/Data/OTHER" / (t.Hall() ? "check.zpc" : "dead_2.zpc"));
  EXPECT_FALSE(t.Sim().LoadRes());
  EXPECT_EQ(tablePictures(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowLayout, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing
