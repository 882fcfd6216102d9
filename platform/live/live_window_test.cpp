/*
 * Opens real SDL windows over small test windows and checks the link in both directions. Painting,
 * moving, resizing, hiding and cursor changes go in on the window side and are read back from SDL
 * after Present; a close event goes in on the SDL side and is checked in the window's message log.
 * The tests dispatch messages themselves where a child has to paint, since Present only composes
 * what has been painted already. Windows and handlers are linked by address, so the handlers' data
 * has to outlive the windows.
 */
#include "platform/live/live_window.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/live/live_display_fixture.h"
#include "platform/win/timer.h"

namespace platform::live::test {
namespace {

using platform::gfx::Argb;

// These are ARGB, while the RGB macro keeps red in the low byte: RGB(255, 0, 0) is 0x000000FF but
// shows as 0xFFFF0000.
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00FF00;
constexpr Argb kYellow = 0xFFFFFF00;

// A 200 x 150 window at (100, 80) with a child at (40, 30) of 60 x 50 that paints itself in
// WM_PAINT (its colour can change), and a grandchild at (10, 10) of 20 x 20 in yellow.
struct Scene {
  COLORREF childColor = RGB(255, 0, 0);
  // The windows and the paint handler hold the addresses of these members, so a Scene must stay
  // where it was built.
  Behaviour topB, childB, grandB;
  HWND top = nullptr, child = nullptr, grand = nullptr;

  Scene() {
    // Binds the address of a colour, not its value, so a change to childColor shows at the next
    // WM_PAINT. The handler returns true only for the message it has dealt with.
    auto paint = [](COLORREF* color) {
      return [color](HWND hwnd, UINT m, WPARAM, LPARAM) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps{};
        // BeginPaint clears the update region; without it WM_PAINT would keep coming and
        // PumpPending would have no end of messages.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{};
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(*color);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return true;
      };
    };
    childB.handle = paint(&childColor);
    // Rects are left, top, right, bottom, and a child's are relative to its parent. The
    // grandchild's (10, 10) therefore lies at 40 + 10, 30 + 10 = (50, 40) in the top window.
    top = MakeWindow("LiveTestPlain", &topB, {100, 80, 300, 230});
    child = MakeWindow("LiveTestPlain", &childB, {40, 30, 100, 80}, top);
    grand = MakeWindow("LiveTestPlain", &grandB, {10, 10, 30, 30}, child);
  }
  ~Scene() {
    // A test may have destroyed the window already. Destroying the top window takes its children
    // along, while the behaviours they use still exist.
    if (IsWindow(top)) DestroyWindow(top);
  }
};

struct Probe {
  int x, y;
  Argb color;
};

void ExpectPixels(const platform::gfx::Surface& shot, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(shot.At(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
  }
}

TEST_F(LiveTest, ShowsTheComposedWindowAndFollowsRepaints) {
  Scene s;
  auto live = Open(s.top);
  ASSERT_NE(live, nullptr);
  // The top window and the grandchild are filled directly; only the child has a WM_PAINT handler
  // and waits for the dispatch below.
  FillWindow(s.top, RGB(0, 0, 255));
  FillWindow(s.grand, RGB(255, 255, 0));
  platform::win::PumpPending();  // the child paints itself
  ASSERT_TRUE(live->Present());

  platform::gfx::Surface shot = live->ReadBack();
  ASSERT_EQ(shot.Width(), 200);
  ASSERT_EQ(shot.Height(), 150);
  // The probes sit on both sides of each edge. The child covers x 40 to 99 and y 30 to 79, the
  // grandchild x 50 to 69 and y 40 to 59, so right and bottom edges are exclusive.
  ExpectPixels(shot, {{0, 0, kBlue},
                      {199, 149, kBlue},
                      {39, 29, kBlue},
                      {40, 30, kRed},
                      {99, 79, kRed},
                      {100, 80, kBlue},
                      {50, 40, kYellow},
                      {69, 59, kYellow},
                      {70, 60, kRed}});
  std::string error;
  EXPECT_TRUE(platform::gfx::SavePngFile(std::string(DRAVO_BINARY_DIR) + "/live-window-shot.png",
                                         shot, error))
      << error;

  // No SDL events are pumped in between, so nothing can set the repaint flag and the equal picture
  // alone decides.
  EXPECT_FALSE(live->Present()) << "nothing changed, nothing shown";

  s.childColor = RGB(0, 255, 0);
  InvalidateRect(s.child, nullptr, FALSE);
  platform::win::PumpPending();
  ASSERT_TRUE(live->Present());
  shot = live->ReadBack();
  // The grandchild keeps its own pixels over its parent.
  ExpectPixels(shot, {{40, 30, kGreen}, {99, 79, kGreen}, {50, 40, kYellow}, {0, 0, kBlue}});

  // A hidden child (and so its children) leaves its parent showing.
  ShowWindow(s.child, SW_HIDE);
  // No messages are dispatched after hiding: composing again is enough to leave the child out, and
  // the parent's blue is still in its own surface.
  ASSERT_TRUE(live->Present());
  ExpectPixels(live->ReadBack(), {{40, 30, kBlue}, {50, 40, kBlue}});
}

TEST_F(LiveTest, FollowsTheWindowSizeAndPlace) {
  Scene s;
  auto live = Open(s.top);
  ASSERT_NE(live, nullptr);
  // The last four numbers of the call are x, y, width and height, not a rect. The fill comes after
  // the move so that it covers the new size.
  MoveWindow(s.top, 150, 120, 120, 90, TRUE);
  FillWindow(s.top, RGB(0, 0, 255));
  platform::win::PumpPending();
  live->Pump();
  ASSERT_TRUE(live->Present());
  const platform::gfx::Surface shot = live->ReadBack();
  EXPECT_EQ(shot.Width(), 120);
  EXPECT_EQ(shot.Height(), 90);
  EXPECT_EQ(shot.At(119, 89), kBlue);
  int x = 0, y = 0;
  SDL_GetWindowPosition(live->SdlWindow(), &x, &y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 120);
}

TEST_F(LiveTest, ClosingTheWindowSendsWmClose) {
  struct Case {
    const char* name;
    bool refuse;  // the window keeps itself open (asks the person first, say)
  };
  for (const Case& c : {Case{"closes", false}, Case{"refuses", true}}) {
    SCOPED_TRACE(c.name);
    std::vector<Received> log;
    Behaviour b;
    b.log = &log;
    // Returning true for WM_CLOSE keeps the default handling, which destroys the window, from
    // running.
    b.handle = [&](HWND, UINT m, WPARAM, LPARAM) { return c.refuse && m == WM_CLOSE; };
    HWND top = MakeWindow("LiveTestPlain", &b, {0, 0, 64, 48});
    auto live = Open(top);
    ASSERT_NE(live, nullptr);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // Pump routes by this id; with it left at zero the event would reach no window.
    e.window.windowID = live->SdlWindowId();
    SDL_PushEvent(&e);
    const bool alive = live->Pump();
    // WM_CLOSE is sent, not posted, so it is in the log as soon as Pump returns, without
    // dispatching any messages.
    const auto closes = std::count_if(log.begin(), log.end(),
                                      [](const Received& r) { return r.message == WM_CLOSE; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(alive, c.refuse);
    if (alive) DestroyWindow(top);
  }
}

TEST_F(LiveTest, RunUntilDestroyedEndsWithTheWindow) {
  Behaviour b;
  HWND top = MakeWindow("LiveTestPlain", &b, {0, 0, 64, 48});
  auto live = Open(top);
  ASSERT_NE(live, nullptr);
  SetTimer(top, 1, 20, nullptr);
  // The window destroys itself inside the loop's own dispatch, about 20 ms in, so the check after
  // Present has to end the loop.
  b.handle = [](HWND hwnd, UINT m, WPARAM, LPARAM) {
    if (m == WM_TIMER) DestroyWindow(hwnd);
    return m == WM_TIMER;
  };
  live->RunUntilDestroyed();
  EXPECT_FALSE(IsWindow(top));
}

TEST(LiveOpen, RefusesChildrenAndSizelessWindows) {
  Behaviour b;
  HWND top = MakeWindow("LiveTestPlain", &b, {0, 0, 64, 48});
  HWND child = MakeWindow("LiveTestPlain", &b, {0, 0, 10, 10}, top);
  HWND empty = MakeWindow("LiveTestPlain", &b, {0, 0, 0, 0});
  // A child, a window of zero size and a null handle are each refused before SDL video starts, so
  // this test needs no display.
  for (HWND h : {child, empty, static_cast<HWND>(nullptr)}) {
    std::string error;
    EXPECT_EQ(LiveWindow::Open(h, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  DestroyWindow(top);
  DestroyWindow(empty);
}

// The cursor shape the program sets is the one shown: a loaded cursor picture, then the
// arrow for a stock cursor, for none, and for a cursor destroyed while shown.
TEST_F(LiveTest, ShowsTheCursorShapeTheProgramSets) {
  Scene s;
  auto live = Open(s.top);
  ASSERT_NE(live, nullptr);
  auto picture = std::make_shared<platform::gfx::IconPicture>();
  picture->pixels = platform::gfx::Surface(32, 32);
  picture->pixels.Fill(kRed);
  picture->cursor = true;
  picture->hotspotX = 5, picture->hotspotY = 40;  // a hotspot outside the picture is taken as 0
  const HCURSOR own = platform::gfx::AddIconPicture(picture);
  ASSERT_NE(own, nullptr);
  SetCursor(own);
  // The result is not looked at: the cursor is updated before the pictures are compared, so it
  // changes even when no pixels are copied.
  live->Present();
  EXPECT_TRUE(live->Cursor().ShowsPicture());
  EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());

  struct Case {
    const char* what;
    HCURSOR cursor;
  } cases[] = {{"stock arrow", LoadCursorA(nullptr, IDC_ARROW)}, {"none", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the loaded picture again; otherwise the second would find the default
    // cursor left by the first and prove nothing.
    SetCursor(own);
    live->Present();
    SetCursor(c.cursor);
    live->Present();
    EXPECT_FALSE(live->Cursor().ShowsPicture());
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  }

  SetCursor(own);
  live->Present();
  // The cursor is destroyed while still set, so the next Present has to notice that the handle no
  // longer has a picture.
  ASSERT_TRUE(DestroyCursor(own));
  live->Present();
  EXPECT_FALSE(live->Cursor().ShowsPicture());
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  SetCursor(nullptr);
}

}  // namespace
}  // namespace platform::live::test

// libdbus keeps one buffer after SDL's input-method connection has gone (a known leak of the
// system library, not ours); leak checks under the sanitizers skip it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
