/*
 * Runs a table on the real clock for a person and follows the game from the packets alone. Play()
 * opens the table, repeats Step() until it returns false, checks a saved record against the
 * followed plies, then closes and returns the report. The follower inside the table sees each
 * packet through the driver's callback, so a refused packet ends the loop as a closed window does.
 */
#include "tools/dravo-table/kv2_live_seat.h"

#include <SDL_hints.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/current_device.h"
#include "platform/files/path_map.h"
#include "platform/live/live_window.h"
#include "platform/shell/launcher.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/message_queue.h"
#include "tools/dravo-table/kv2_record_check.h"

namespace dravo_table {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
  return false;
}

Kv2LiveTable::Kv2LiveTable(table::ClientLink& link, const SeatPlan& plan)
    : m_Plan(plan), m_Game(plan),
      m_Table(link, plan, [this](const std::vector<std::uint8_t>& packet) { return m_Game.Take(packet); }) {}

Kv2LiveTable::~Kv2LiveTable() { Close(); }

// The signal hint has to be set before SDL starts, so it comes ahead of the live window. The table
// opens before that window, which is built on the table's game window.
bool Kv2LiveTable::Open(std::string* why) {
  if (!HasDisplay()) {
    if (why != nullptr) *why = "no display for the live window (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  // SIGINT and SIGTERM end the run as they do headless (SDL would turn them into an event).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  platform::shell::SetLaunchMode(platform::shell::LaunchMode::kReal);
  platform::audio::UseLiveOutput();  // no output: the sounds are recorded, nothing more
  if (!m_Table.Open(why)) return false;
  std::string error;
  m_Live = platform::live::LiveWindow::Open(m_Table.Sim().GameWindow(), error);
  if (!m_Live) {
    if (why != nullptr) *why = "no live window: " + error;
    return false;
  }
  std::error_code ec;
  m_Record = fs::absolute(m_Plan.recordFile.empty() ? "dravo-kv2-record.mxq" : Kv2RecordName(m_Plan.recordFile), ec).string();
  // The file dialog is answered with the Windows form of the name, while the check after the game
  // opens the same file by its host path.
  const std::string answer = platform::files::ToWindowsName(m_Record);
  platform::ui::SetFileDialogResponder(
      [answer](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(answer); });
  if (m_Game.IsPlayer() && !m_Table.Sim().RequestStart()) {
    if (why != nullptr) *why = "the hall could not ask to start";
    return false;
  }
  return true;
}

bool Kv2LiveTable::Step() {
  if (!m_Live || !m_Live->Pump()) return false;
  platform::win::PumpPending();
  if (!m_Table.Read()) return false;
  if (m_Table.Sim().GameWindow() == nullptr) return false;
  m_Live->Present();
  return true;
}

// The live window shows the table's game window, so it goes first. Play() calls this and the
// destructor calls it again.
void Kv2LiveTable::Close() {
  platform::ui::SetFileDialogResponder(nullptr);
  m_Live.reset();
  m_Table.Close();
}

SeatReport Kv2LiveSeat::Play(table::ClientLink& link, const SeatPlan& plan) {
  Kv2LiveTable live(link, plan);
  std::string why;
  if (!live.Open(&why)) {
    live.Game().Fail(why);
  } else {
    std::error_code ec;
    // An old file of this name would otherwise pass for a record saved in this game.
    fs::remove(live.RecordPath(), ec);
    while (live.Step()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Saving is the person's choice, so a finished game without a record file is no failure.
    if (live.Game().GameOver() && fs::exists(live.RecordPath(), ec)) {
      const int type = live.Game().ResultType();
      if (std::string bad = CheckKv2Record(live.RecordPath(), live.Game().Cells(), type); !bad.empty())
        live.Game().Fail(bad);
    }
  }
  live.Close();
  return live.Game().Report();
}

}  // namespace dravo_table
