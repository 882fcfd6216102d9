// Steps of the live seats' tests under Xvfb: the fixture (a display, no sound card), stepping
// a live table on the real clock until something holds, and a person's click as SDL gives it.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/live/live_display_fixture.h"

namespace dravo_table::testing {

class LiveSeatTest : public platform::live::test::LiveTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card here; the sounds play into nothing
    LiveTest::SetUp();
  }
};

// Steps the live table (real time) until `done`, at most `limit`.
template <class LiveTable>
bool StepUntil(LiveTable& live, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until || !live.Step()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

template <class LiveTable>
void Wait(LiveTable& live, std::chrono::milliseconds time) {
  StepUntil(live, [] { return false; }, time);
}

// The mouse moved to (x, y) of the live window, then a press and a release there, the table
// stepping between them as a person's hand would leave it time to.
template <class LiveTable>
void SdlClick(LiveTable& live, int x, int y) {
  using std::chrono::milliseconds;
  const Uint32 id = live.Window()->SdlWindowId();
  SDL_Event e{};
  e.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, 0, id, 0, 0, x, y, 0, 0};
  SDL_PushEvent(&e);
  Wait(live, milliseconds(100));
  e = SDL_Event{};
  e.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, x, y};
  SDL_PushEvent(&e);
  Wait(live, milliseconds(150));
  e.button.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  Wait(live, milliseconds(150));
}

}  // namespace dravo_table::testing
