// One table frame through the Vantor engine, with the generated skin of each build, at the
// positions of the game window's normal layout: what the table window will cost per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/v_area.h"
#include "engines/vantor/v_graph.h"
#include "engines/vantor/v_render_engine.h"
#include "engines/vantor/v_wnd_button.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"

namespace {

// One build's skin and layout. The flag keyed picks both the loader and the drawing call: keyed
// sheets go through Load and the _ck calls, the others through LoadTga and Draw_alpha, so flag and
// file must agree.
struct Build {
  const char* tree;
  const char* pieces;
  const char* mark;
  bool keyed;
  // The step is the distance between board cells, the cell size the part cut from the sheet; they
  // may differ. In hall, column 4 of row 9 lands at x 186 + 57 * 4 = 414, y 46 + 57 * 9 = 559, and
  // its sheet column 3 is cut from x 165 to 220.
  int backX, backY, originX, originY, stepX, stepY, cellW, cellH;
  int buttonY;
};

const Build kHall{"hall", "Dravo\\Data\\OTHER\\Chess.tga", "Dravo\\Data\\OTHER\\chess_p.tga", false,
                  0, 4, 186, 46, 57, 57, 55, 57, 644};
const Build kPellum{"pellum", "Dravo\\Data\\OTHER\\Chess.zpc", "Dravo\\Data\\OTHER\\chess_p.zpc", true,
                    12, 11, 179, 25, 58, 54, 56, 50, 634};

// The opening position by screen cell, sheet columns; -1 empty.
int Column(int c, int r) {
  // The sheet holds seven kinds for each side: columns 0 to 6 for the side at the bottom, the same
  // order plus 7 for the top. So cell (1, 7) gives 2 and its counterpart (1, 2) gives 9.
  static const int kBack[9] = {0, 1, 5, 4, 3, 4, 5, 1, 0};
  if (r == 9) return kBack[c];
  if (r == 0) return kBack[c] + 7;
  if ((r == 7 || r == 2) && (c == 1 || c == 7)) return r == 7 ? 2 : 9;
  if ((r == 6 || r == 3) && c % 2 == 0) return r == 6 ? 6 : 13;
  return -1;
}

void BM_TableFrame(benchmark::State& state, const Build& b) {
  platform::clock::UseVirtualTime();
  // Set before the first Load, since both builds name their files by relative paths, some of them
  // identical.
  platform::files::SetBaseDirectory(std::string(DRAVO_SKIN_ROOT) + "/" + b.tree);
  CVWnd window;
  window.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 1004, 680, nullptr, nullptr);
  VGraph graph;
  graph.Create(window.m_hWnd, 1004, 680);
  window.SetVGraph(&graph);
  VSprite* back = graph.Load("Dravo\\Data\\BACK\\chess_back.zpc", 0x11);
  VSprite* pieces = b.keyed ? graph.Load(b.pieces, 0x11) : graph.LoadTga(b.pieces, 2, 0x41);
  VSprite* mark = b.keyed ? graph.Load(b.mark, 0x11) : graph.LoadTga(b.mark, 2, 0x41);
  VSprite* check = graph.Load("Dravo\\Data\\OTHER\\check.zpc", 0x11);
  if (!back || !pieces || !mark || !check) {
    state.SkipWithError("the skin is missing: build the skins target");
    return;
  }
  const char* files[] = {"btn_ks", "btn_qh", "btn_rs", "btn_hq", "btn_pu_load", "btn_pu_save",
                         "btn_pu_begin", "btn_pu_before", "btn_pu_run", "btn_pu_next", "btn_pu_end"};
  VWndButton buttons[11];
  for (int i = 0; i < 11; ++i) {
    VSprite* sheet = graph.Load((std::string("Dravo\\Data\\BTN\\") + files[i] + ".zpc").c_str(), 0x11);
    const int cell = sheet->GetWidth() / 4;
    // A sheet has four pictures side by side, and states 2 and 3 take them in swapped order: state
    // 2 uses the last quarter, state 3 the third.
    const int cellOf[4] = {0, 1, 3, 2};
    for (int s = 0; s < 4; ++s) {
      buttons[i].SetSprite(sheet, s, {cellOf[s] * cell, 0, cellOf[s] * cell + cell, sheet->GetHeight()});
    }
    // The first four buttons stand in a row from x 180 in steps of 114, the other seven from x 755
    // in steps of 30, so the last is at 935.
    buttons[i].Create("", WS_VISIBLE, i < 4 ? 180 + 114 * i : 755 + 30 * (i - 4),
                      i < 4 ? b.buttonY : 602, cell, sheet->GetHeight(), &window, 100 + i);
    window.GetChildContainer().AddToChild(&buttons[i]);
    graph.ReleaseVSprite(sheet);
  }
  VArea area;
  area.Add({0, 0, 1004, 680}, 1, 0);
  area.Sub({748, 39, 999, 581});  // the move-list box
  VSprite* screen = graph.GetScreen();
  uint8_t blink = 0;
  for (auto _ : state) {
    // The background does not start at the window's corner (hall's begins at y 4), so the strip
    // beside it would otherwise keep the last frame's pixels.
    screen->Fill(0xFF000000u);
    back->Draw(b.backX, b.backY);
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 9; ++c) {
        const int col = Column(c, r);
        if (col < 0) continue;
        pieces->SetSrcRect(col * b.cellW, 0, col * b.cellW + b.cellW, b.cellH);
        const int x = b.originX + b.stepX * c, y = b.originY + b.stepY * r;
        if (!b.keyed) {
          pieces->Draw_alpha(x, y);
        } else if (r == 7 && c == 1) {
          pieces->Draw_alpha_ck(x, y, blink);  // the selected piece fades in and out
        } else {
          pieces->Draw_ck(x, y);
        }
      }
    }
    // Drawn after the pieces, so a mark lies over a piece on the same cell, as at column 1 of row
    // 7.
    for (int c : {1, 4}) {
      b.keyed ? mark->Draw_ck(b.originX + b.stepX * c, b.originY + b.stepY * 7)
              : mark->Draw_alpha(b.originX + b.stepX * c, b.originY + b.stepY * 7);
    }
    if (b.keyed) {
      check->Draw(12, 250);
    } else {
      VRenderEngine::Blt_ck(screen, 397, 304, check, 0, 0, check->GetWidth(), check->GetHeight());
    }
    // Three groups of three lines, 16 apart within a group and 80 between groups: i = 4 is at y
    // 193 + 16 + 80 = 289.
    for (int i = 0; i < 9; ++i) screen->Printf(12, 61, 193 + 16 * (i % 3) + 80 * (i / 3), 0xFFFFFF, "%02d:%02d", i, 30);
    screen->Printf(12, 61, 327, 0xFFFFFFFF, "%s", "red player");
    screen->Printf(12, 61, 175, 0xFFFFFFFF, "%s", "black player");
    window.DrawChildren();
    // Comes last, once board, texts and buttons are all on the screen sprite.
    graph.Present(area);
    // Wraps after 16 frames: 0, 16, up to 240, then 0 again.
    blink = static_cast<uint8_t>(blink + 16);
  }
  window.DestroyWindow();
}

BENCHMARK_CAPTURE(BM_TableFrame, hall, kHall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, pellum, kPellum)->Unit(benchmark::kMillisecond);

}  // namespace
