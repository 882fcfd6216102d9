/*
 * Seats a person at a table through the tolvic client in a live window, then checks the record
 * they saved against the game played. Play opens the table, repeats Step until it returns false,
 * and closes it. Server messages reach Noted and the client's own sends reach Sent; both feed
 * AddPly and TakeBack, which change m_Shadow and m_Report.record together. Those two must stay in
 * step, since the turn, the take-back length and the final check all rest on the record.
 */
#include "tools/dravo-table/tolvic_live_seat.h"

#include <SDL_hints.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "hosts/tolvic/seam/game_ids.h"
#include "platform/audio/current_device.h"
#include "platform/files/path_map.h"
#include "platform/live/live_window.h"
#include "platform/registry/registry_store.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tolvic/record/record_file.h"
#include "tools/dravo-table/kv2_live_seat.h"
#include "tools/dravo-table/tolvic_rules.h"

namespace dravo_table {

namespace {

namespace fs = std::filesystem;
namespace wire = tolvic::wire;

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

// Any role other than Red or Black asks to watch.
wire::Wish WishOf(table::Role role) {
  return role == table::Role::Red ? wire::Wish::kRed : role == table::Role::Black ? wire::Wish::kBlack
                                                                                  : wire::Wish::kWatch;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Plan and link are kept as references, so both must outlive this object.
TolvicLiveTable::TolvicLiveTable(table::ClientLink& link, const SeatPlan& plan) : m_Plan(plan), m_Link(link) {}

TolvicLiveTable::~TolvicLiveTable() { Close(); }

// The responders and modal hooks are installed before the client is loaded, so a box or dialog it
// opens while loading is already handled. After a failure m_Open stays false and Step refuses to
// run.
bool TolvicLiveTable::Open(std::string* why) {
  auto fail = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };
  if (!HasDisplay()) return fail("no display for the live window (DISPLAY and WAYLAND_DISPLAY are not set)");
  if (m_Folder.Path().empty()) return fail("cannot make the host's folder");
  // SIGINT and SIGTERM end the run as they do headless (SDL would turn them into an event).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  platform::audio::UseLiveOutput();  // no output: the sounds are recorded, nothing more
  platform::registry::UseMemoryStore();
  platform::files::SetBaseDirectory(m_Folder.Path().string());
  std::error_code ec;
  // Made absolute here, so the dialogs and the check in Play name the same file. With no
  // recordFile it lands in the current directory.
  m_Record = fs::absolute(m_Plan.recordFile.empty() ? "dravo-tolvic-record.rqm" : m_Plan.recordFile, ec).string();

  // A box is told on the terminal and takes its default answer; the file dialogs answer the
  // record's file (its ".txt" for the export).
  platform::win::SetMessageBoxResponder([](const platform::win::MessageBoxInfo& box) -> std::optional<int> {
    const int answer = platform::win::MessageBoxDefaultAnswer(box.type);
    std::cout << "box " << Utf8(box.caption) << ": " << Utf8(box.text) << " (answered " << answer << ")"
              << std::endl;
    return answer;
  });
  const std::string record = m_Record;
  // The path is captured by value, so the responder does not depend on this object. For an export,
  // "dravo-tolvic-record.rqm" becomes "dravo-tolvic-record.txt".
  platform::ui::SetFileDialogResponder(
      [record](const platform::ui::FileDialogRequest& request) -> std::optional<std::string> {
        std::string path = record;
        if (request.defaultExtension == "txt") path = fs::path(record).replace_extension(".txt").string();
        std::error_code e;
        // A load before anything was saved gets no name, rather than the name of a file that is
        // not there.
        if (request.open && !fs::exists(path, e)) return std::nullopt;
        std::cout << (request.open ? "loads " : "saves ") << path << std::endl;
        return platform::files::ToWindowsName(path);
      });
  // Each dialog the client runs gets a window of its own; the table waits behind it.
  m_Observer = std::make_unique<platform::ui::ScopedModalLoopObserver>(
      [this](HWND modal, bool started) { OnModal(modal, started); });
  // Keeps the table and the dialogs painted while a modal loop runs. m_Live is tested because the
  // hook exists before the live window does. The server is not polled here, so its messages wait
  // for the next Step.
  m_Idle = std::make_unique<platform::ui::ScopedModalIdleHook>([this](HWND) {
    if (m_Live) m_Live->Pump();
    Present();
    platform::win::WaitForThreadWork(10);
    return true;
  });

  tolvic::sim::TableOptions options;
  options.resourceModule = tolvic::sim::kSkinResourceModule;
  options.recordDir = platform::files::ToWindowsName(m_Folder.Records().string());
  std::string error;
  if (!m_Table.Load(options, error) || !m_Table.Open(error)) return fail("the tolvic client could not be opened: " + error);
  m_Live = platform::live::LiveWindow::Open(m_Table.TableHandle(), error);
  if (!m_Live) return fail("no live window: " + error);
  // Both callbacks are set before the hello, so nothing sent or received from then on is missed by
  // the record.
  m_Server = std::make_unique<tolvic::sim::ServerLink>(m_Table, m_Link);
  m_Server->onMessage = [this](const wire::Down& d) { Noted(d); };
  m_Server->onSend = [this](bool isLink, int command, const std::vector<uint8_t>& bytes) {
    Sent(isLink, command, bytes);
  };
  if (!m_Server->Hello({WishOf(m_Plan.role), m_Plan.table, m_Plan.userId, false,
                        platform::text::Utf8ToGbk(m_Plan.name)}))
    return fail("the server is gone before the hello");
  m_Open = true;
  return true;
}

bool TolvicLiveTable::Step() {
  if (!m_Open || !m_Live || !m_Live->Pump()) return false;
  if (!platform::win::PumpPending()) return false;
  // At most 16 messages are taken per step, so a long run of them cannot hold up the window's
  // input and painting.
  for (int i = 0; i < 16; ++i) {
    const auto got = m_Server->Poll(std::chrono::milliseconds(0));
    if (got == tolvic::sim::ServerLink::Got::kNothing) break;
    if (got == tolvic::sim::ServerLink::Got::kClosed || got == tolvic::sim::ServerLink::Got::kRefused) {
      // A connection that ends after the game's result is a normal end; before it, the report
      // carries the server link's failure.
      if (!m_Report.gameOver) m_Report.failure = m_Server->Failure();
      return false;
    }
  }
  // Closing the window asks the client whether the person may leave.
  const size_t leavings = m_Table.Window().Leavings().size();
  // Leavings only tells that a new request came since the last step, so several closes within one
  // step ask the client once. Any answer but S_OK keeps the table running.
  if (leavings > m_Leavings) {
    m_Leavings = leavings;
    if (m_Table.Client() && m_Table.Client()->QueryExit() == S_OK) return false;
  }
  Present();
  return true;
}

void TolvicLiveTable::Close() {
  // Makes a second call harmless: Play closes the table and the destructor closes it again. The
  // hooks go before m_Live and m_Server because their callbacks use this object's windows.
  if (!m_Open && !m_Live) return;
  m_Open = false;
  m_Dialogs.clear();
  m_Idle.reset();
  m_Observer.reset();
  m_Live.reset();
  m_Server.reset();
  platform::win::SetMessageBoxResponder(nullptr);
  platform::ui::SetFileDialogResponder(nullptr);
}

// Red is side 0 and moves first, so an even record means red is to move. After 3 plies 3 % 2 is 1,
// black's turn. A watcher never has a turn, though m_OwnSide is 0 for them too.
bool TolvicLiveTable::OwnTurn() const {
  return !m_Watching && static_cast<int>(m_Report.record.size() % 2) == m_OwnSide;
}

void TolvicLiveTable::Present() {
  if (m_Live) m_Live->Present();
  for (auto& [hwnd, live] : m_Dialogs) live->Present();
}

// Runs at the start and end of each modal loop. If no live window can be opened for the dialog, it
// is simply left out of m_Dialogs and Present skips it.
void TolvicLiveTable::OnModal(HWND modal, bool started) {
  if (!started) {
    m_Dialogs.erase(modal);
    return;
  }
  std::string error;
  if (auto live = platform::live::LiveWindow::Open(modal, error)) m_Dialogs[modal] = std::move(live);
}

// --- The game as the seat follows it ------------------------------------------------------------

void TolvicLiveTable::Noted(const wire::Down& d) {
  // Seat 1's moves arrive as seen from its own side and are mirrored, so the record keeps every
  // ply in red's orientation.
  switch (d.type) {
    case wire::DownType::kWelcome:
      m_Watching = d.welcome.watching;
      m_OwnSide = m_Watching ? 0 : d.welcome.seat;
      m_Shadow.m_OwnSide = m_OwnSide;
      return;
    case wire::DownType::kComeback: {
      tolvic::ComebackState state;
      // A payload that cannot be read leaves the record as it was. Otherwise the game is replayed
      // from an empty board, and onPly hears each replayed ply again.
      if (!ReadComebackState(d.payload, state)) return;
      m_Report.record.clear();
      m_Report.gameOver = false;
      m_Playing = true;
      m_Shadow.Reset();
      for (const tolvic::RemoteMove& m : state.moves) {
        const table::Move move{m.fromFile, m.fromRank, m.toFile, m.toRank};
        AddPly(m.seat == 0 ? move : table::Mirrored(move), m.seat == 0 ? table::Side::Red : table::Side::Black);
      }
      return;
    }
    case wire::DownType::kEvent: {
      const auto& p = d.payload;
      // The bytes used are the seat in p[0] and the squares in p[1] to p[4]; a move off the board
      // is dropped.
      if (d.event == tolvic::kEventRemoteMove && p.size() >= 9) {
        const table::Move move{p[1], p[2], p[3], p[4]};
        if (move.OnBoard())
          AddPly(p[0] == 0 ? move : table::Mirrored(move), p[0] == 0 ? table::Side::Red : table::Side::Black);
      }
      // The requester's board (and a watcher's) takes back to the requester's last move.
      if (d.event == tolvic::kEventUndoAnswer && p.size() >= 2 && p[0] == 1) TakeBack(2);
      return;
    }
    case wire::DownType::kGameOver: {
      tolvic::GameResult result{};
      m_Report.gameOver = true;
      m_Playing = false;
      if (ReadGameResult(d.payload, result)) {
        // The sign of seat 0's score decides: above 0 red won, below 0 black won, 0 is a draw. If
        // the result cannot be read the game still counts as over, but m_Report.result is not
        // touched.
        const int red = result.seats[0].score;
        m_Report.result = red > 0 ? SeenResult::RedWins : red < 0 ? SeenResult::BlackWins : SeenResult::Draw;
      }
      return;
    }
    default:
      return;
  }
}

// Picks the person's agreed take-backs and own moves out of what the client sends. A take-back
// must leave the requester to move. With the person at red and 4 plies played it is their turn, so
// 1 ply goes and black moves at 3; with 5 plies 2 go, again leaving 3.
void TolvicLiveTable::Sent(bool isLink, int command, const std::vector<uint8_t>& bytes) {
  if (!isLink) {
    // The person agreed to take back: to the requester's move.
    if (command == tolvic::kSiteUndoAnswer && bytes.size() == 1 && bytes[0] == 1) TakeBack(OwnTurn() ? 1 : 2);
    return;
  }
  tolvic::wire::LinkCommand read;
  if (!m_Up.Read(command, bytes, read) || read.kind != tolvic::wire::LinkCommand::kMoveReport) return;
  const table::Move own{read.move.fromFile, read.move.fromRank, read.move.toFile, read.move.toRank};
  AddPly(m_OwnSide == 0 ? own : table::Mirrored(own), m_OwnSide == 0 ? table::Side::Red : table::Side::Black);
}

void TolvicLiveTable::AddPly(const table::Move& move, table::Side side) {
  const PlyRecord& r = AddTolvicPly(m_Shadow, m_Report.record, move, side);
  if (m_Plan.onPly) m_Plan.onPly(r);
}

void TolvicLiveTable::TakeBack(size_t plies) { TakeBackTolvicPlies(m_Shadow, m_Report.record, plies); }

// --- The seat ----------------------------------------------------------------------------------

SeatReport TolvicLiveSeat::Play(table::ClientLink& link, const SeatPlan& plan) {
  TolvicLiveTable live(link, plan);
  std::string why;
  if (!live.Open(&why)) {
    live.Close();
    live.Report().failure = why;
    return live.Report();
  }
  std::error_code ec;
  // Deletes any older file at this path, so one found after the loop was saved during this run.
  fs::remove(live.RecordPath(), ec);
  while (live.Step()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  live.Close();
  SeatReport& report = live.Report();
  // A record the person saved holds the last game, as its board had it.
  if (report.failure.empty() && report.gameOver && fs::exists(live.RecordPath(), ec)) {
    // Only a finished game without a failure is checked. A record of 30 moves passes against a
    // game of 40 if the first 30 agree; one of 41 fails.
    const std::string bytes = ReadAll(live.RecordPath());
    tolvic::RecordGame game;
    if (tolvic::DecodeRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()), game) != tolvic::RecordRead::kRead) {
      report.failure = "the saved record " + live.RecordPath() + " does not read back";
    } else if (game.moves.size() > report.record.size()) {
      report.failure = "the saved record holds " + std::to_string(game.moves.size()) + " moves, the game " +
                       std::to_string(report.record.size());
    } else {
      // Saved during the game or at its end: the game's first moves.
      for (size_t k = 0; k < game.moves.size() && report.failure.empty(); ++k) {
        // The record is in red's orientation, so each ply is turned to the side stored in the
        // saved file before its squares are compared.
        const ScreenSquares s = OnScreen(report.record[k].move, game.ownSide);
        const tolvic::HistoryMove& m = game.moves[k];
        if (m.fromFile != s.fromFile || m.fromRank != s.fromRank || m.toFile != s.toFile || m.toRank != s.toRank)
          report.failure = "the saved record's move " + std::to_string(k + 1) + " is not the game's";
      }
    }
  }
  return report;
}

}  // namespace dravo_table
