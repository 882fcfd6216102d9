// The tolvic board window's full redraw (off-screen picture, 32 pieces through their masks,
// one blit, the last-move brackets) on the large new board, and an image button's hover
// redraw, which loads its bitmap from the resource module at every drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/clock/clock.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/ui/dialog.h"
#include "platform/win/maximized_size.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/controls/image_button.h"

namespace {

constexpr UINT kTemplate = 61900;

// The board reports to an owner; these empty answers, with sound off, keep the owner's work out of
// the measured redraw.
struct Silent : tolvic::IBoardOwner {
  void SendLinkCmd(int, const void*, int) override {}
  void SendSiteCmd(int, const void*, int) override {}
  void ShowCounters(int, int, int) override {}
  void OnTurnChanged(int, int, int) override {}
  void OnMoveMade() override {}
  int IsSoundEnabled() override { return 0; }
  void OnBoardNotify(int, const void*) override {}
};

class Host : public CDialog {
 public:
  Host() : CDialog(kTemplate) {}
  tolvic::CBoardWnd board;
  tolvic::CImageButton button;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    // The ids must match the controls of the template that Setup registers, or the members get no
    // window.
    DDX_Control(dx, 1057, board);
    DDX_Control(dx, 1113, button);
  }
};

// The order matters: the module becomes the resource source and the template is registered before
// the dialog is created from it. UpdateData then runs DoDataExchange, which ties board and button
// to their windows, and only after that are they sized and given pictures.
struct Setup {
  Setup() {
    platform::clock::UseVirtualTime();
    module = LoadLibraryA((std::string(DRAVO_SKIN_ROOT) + "/tolvic/dravo-tolvic.res").c_str());
    AfxSetResourceHandle(module);
    platform::ui::DialogTemplate t;
    t.id = kTemplate;
    t.cx = 400;
    t.cy = 400;
    t.style = WS_POPUP | WS_VISIBLE;
    t.fontFace = "MS Shell Dlg";
    t.fontPoints = 8;
    // The owner-draw style leaves the button's painting to its class instead of the system.
    t.controls = {{"EDIT", 1057, "", 0, 0, 325, 361, 0},
                  {"BUTTON", 1113, "", 340, 10, 40, 20, BS_OWNERDRAW}};
    registration = std::make_unique<platform::ui::DialogTemplateRegistration>(t);
    platform::win::SetMaximizedSize(1024, 0);
    host.Create(kTemplate);
    host.UpdateData(FALSE);
    red = LoadBitmapA(module, MAKEINTRESOURCEA(485));
    black = LoadBitmapA(module, MAKEINTRESOURCEA(486));
    host.board.MoveWindow(0, 0, 488, 542);
    host.board.LoadBitmaps(red, black, 488, 542, &owner, 0);
    host.board.Reset();
    host.button.LoadImages(444, 441, 442, 443, -1);
  }
  HMODULE module = nullptr;
  std::unique_ptr<platform::ui::DialogTemplateRegistration> registration;
  Silent owner;
  Host host;
  HBITMAP red = nullptr, black = nullptr;
};

// Both benchmarks share one window, built at first use and outside their timed loops. It is never
// deleted, so no window or module is torn down during static destruction at exit.
Setup& TheSetup() {
  static Setup* setup = new Setup;
  return *setup;
}

void BM_BoardRedraw(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) s.host.board.Redraw();
}
BENCHMARK(BM_BoardRedraw)->Unit(benchmark::kMicrosecond);

// One hover and one leave: two drawings, each loading its bitmap.
void BM_ImageButtonHoverRedraw(benchmark::State& state) {
  Setup& s = TheSetup();
  // Client coordinates: the first point lies within the button of 40 by 20 dialog units, the
  // second far beyond it.
  const LPARAM inside = MAKELPARAM(5, 5), outside = MAKELPARAM(500, 500);
  for (auto _ : state) {
    s.host.button.SendMessage(WM_MOUSEMOVE, 0, inside);
    // Leaving again lets the next iteration start from the unhovered picture.
    s.host.button.SendMessage(WM_MOUSEMOVE, 0, outside);
  }
  // Two items an iteration make the items per second a count of drawings, not of hover pairs.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ImageButtonHoverRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
