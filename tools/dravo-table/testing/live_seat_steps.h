// Steps of the live seats' tests under Xvfb: the fixture (a display, no sound card, a table
// on the real clock with the live robot at black and a person's seat at red), stepping a live
// table until something holds, a person's click as SDL gives it, and the picture the person
// sees.
#pragma once

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/gfx/image_codec.h"
#include "platform/live/live_display_fixture.h"
#include "tools/dravo-table/table_host.h"

namespace dravo_table::testing {

class LiveSeatTest : public platform::live::test::LiveTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card here; the sounds play into nothing
    LiveTest::SetUp();
  }
  void TearDown() override {
    if (link) link->Close();
    if (host) host->Stop();
    LiveTest::TearDown();
  }
  // The table on the real clock, the live robot at black, the person's plan at red.
  bool StartTable(Client client, std::string* error) {
    HostSettings settings;
    settings.steadyClock = true;
    settings.client = client;
    host = std::make_unique<TableHost>(settings);
    if (!host->Start(error)) return false;
    host->AddLiveRobot(table::Role::Black, 7);
    link = host->Connect(error);
    plan.role = table::Role::Red;
    plan.live = true;
    plan.name = "person";
    plan.userId = 1001;
    plan.table = kTable;
    return link != nullptr;
  }

  std::unique_ptr<TableHost> host;
  std::unique_ptr<table::ClientLink> link;
  SeatPlan plan;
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

// What the person sees: the live window's pixels, kept as test-work/dravo-table/NAME.
template <class LiveTable>
platform::gfx::Surface KeepShown(LiveTable& live, const std::string& name) {
  platform::gfx::Surface shown = live.Window()->ReadBack();
  const auto png = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "dravo-table" / name;
  std::filesystem::create_directories(png.parent_path());
  std::string error;
  EXPECT_TRUE(platform::gfx::SavePngFile(png.string(), shown, error)) << error;
  return shown;
}

}  // namespace dravo_table::testing
