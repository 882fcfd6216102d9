/*
 * Plays one game as one seat, working a tolvic client by clicks on its window, and afterwards
 * checks what the client saved and shows. SeatRun::Play prepares the process, opens the client and
 * runs a loop in which Poll brings in server messages and Act takes the player's next step. Noted
 * follows what the server sends and Sent what the client sends; together they keep the record, the
 * shadow board and the flags from which Act decides. EndOfGame runs once the server resets the
 * table after a result. The first failure is kept and ends the loop.
 */
#include "tools/dravo-table/tolvic_seat.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/simulator/plugin_library.h"
#include "hosts/tolvic/simulator/server_link.h"
#include "hosts/tolvic/wire/link_frames.h"
#include "platform/clock/clock.h"
#include "platform/diag/diag_capture.h"
#include "platform/files/path_map.h"
#include "platform/registry/registry_store.h"
#include "platform/text/gbk.h"
#include "platform/ui/window_capture.h"
#include "platform/win/maximized_size.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/record/record_file.h"
#include "tools/dravo-table/tolvic_host_folder.h"
#include "tools/dravo-table/tolvic_rules.h"
#include "tools/dravo-table/tolvic_seat_hands.h"
#include "tools/dravo-table/tolvic_soak_moves.h"

namespace dravo_table {

namespace {

namespace fs = std::filesystem;
namespace wire = tolvic::wire;
using Clock = std::chrono::steady_clock;
using tolvic::ComebackState;
using tolvic::GameResult;
using tolvic::HistoryMove;
using tolvic::RecordGame;
using tolvic::RecordRead;
using tolvic::RemoteMove;

// Control ids the client's windows must have. Those of the second pair of lines belong to the
// board and the playback panel, and are looked up in their own parent window.
constexpr int kStartButton = 1003, kDrawButton = 1017, kResignButton = 1018, kLoadButton = 1020;
constexpr int kUndoButton = 1065;
constexpr int kBoardControl = 1057;
constexpr int kPanelList = 1064, kPanelExport = 1138, kPanelExit = 1000;

// Names, questions and list lines are GBK on the client's side, while reports and the texts
// compared here are UTF-8.
std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }
std::string Gbk(const std::string& utf8) { return platform::text::Utf8ToGbk(utf8); }
std::string Win(const fs::path& p) { return platform::files::ToWindowsName(p.string()); }

std::string SeatName(table::Role role) {
  return role == table::Role::Red ? "red" : role == table::Role::Black ? "black" : "watch";
}

wire::Wish WishOf(table::Role role) {
  return role == table::Role::Red ? wire::Wish::kRed : role == table::Role::Black ? wire::Wish::kBlack
                                                                                  : wire::Wish::kWatch;
}

// An empty text means that the event does not end a game, and Noted relies on that. A draw answer
// is named here whether it was yes or no, so the caller has to look at its payload.
std::string ReasonOf(int event) {
  switch (event) {
    case tolvic::kEventResigned: return "resignation";
    case tolvic::kEventTimeoutLoss: return "time";
    case tolvic::kEventMate: return "mate";
    case tolvic::kEventRepetitionDraw: return "repetition draw";
    case tolvic::kEventMoveLimitDraw: return "move-limit draw";
    case tolvic::kEventDrawAnswer: return "agreed draw";
    case tolvic::kEventDataError: return "data error";
    case tolvic::kEventPerpetualCheckLoss: return "perpetual check";
    default: return "";
  }
}

// A file that cannot be opened gives an empty string, which EndOfGame reports as a record that
// does not read back.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One game of the seat: what it knows from the server's messages and from its client's own
// commands, and what its player does.
class SeatRun {
 public:
  // Plan, settings and outcome are held by reference and must outlive the run, as they do in
  // TolvicSeat::Play.
  SeatRun(const SeatPlan& plan, const TolvicSeatSettings& settings, TolvicSeatOutcome& outcome)
      : m_Plan(plan), m_Settings(settings), m_Outcome(outcome), m_Seat(SeatName(plan.role)) {}

  SeatReport Play(table::ClientLink& link);

 private:
  void Noted(const wire::Down& d);
  void Sent(bool link, int command, const std::vector<uint8_t>& bytes);
  void AddPly(const table::Move& move, table::Side side);
  void Act();
  void MakeMove();
  void RunOutTheClock();
  void EndOfGame();
  void Picture(HWND window, const std::string& what);
  void TakeBackPlies(size_t plies);
  // The side to move follows from the number of plies: after 3 plies it is side 1, black. Plies
  // taken back must therefore leave the record too, or the seat would move out of turn.
  bool MyTurn() const { return !m_Watching && m_Running && static_cast<int>(m_Report.record.size() % 2) == m_OwnSide; }
  HWND View() const { return m_Table ? m_Table->ViewHandle() : nullptr; }
  // Keeps the first reason, because later ones are often its consequences.
  void Fail(const std::string& why) {
    if (m_Report.failure.empty()) m_Report.failure = why;
  }

  const SeatPlan& m_Plan;
  const TolvicSeatSettings& m_Settings;
  TolvicSeatOutcome& m_Outcome;
  std::string m_Seat;
  SeatReport m_Report;
  TolvicHostFolder m_Folder;
  // m_Table, m_Hands and m_Server point at locals of Play, which clears them before it returns.
  tolvic::sim::TolvicTable* m_Table = nullptr;
  SeatHands* m_Hands = nullptr;
  tolvic::CBoardCore m_Shadow;  // the game as the seat's board shows it, for the notation
  tolvic::wire::LinkFrameReader m_Up;
  fs::path m_Record, m_Export;  // where the record is saved and the panel's lines exported

  int m_OwnSide = 0;  // 0 red, 1 black (a watcher views red)
  bool m_Watching = false;
  // The last state the server gave for this seat; Act presses Start when it is 3.
  int m_PlayerState = 0;
  // m_Running holds from a readable comeback message until the game is over or stopped.
  // m_ResetAfterOver is what lets Act check the record and finish.
  bool m_Running = false, m_GameOver = false, m_ResetAfterOver = false, m_Done = false;
  // Each of these stops an action from being repeated on every step; only m_StartPressed is
  // cleared again, when the server stops the game.
  bool m_StartPressed = false, m_EndDone = false, m_OutOfMoves = false, m_TimeUpSent = false;
  bool m_PicturedOpening = false;
  int m_PictureDue = 0;  // a ply to picture at the next step
  bool m_Claimed = false;  // the client told the server the game is over on its board
  // Soak: requests and answers at random, malformed messages fed to the client.
  std::optional<SoakHand> m_Soak;
  bool m_Asking = false;  // a request of the player waits for its answer
  tolvic::sim::ServerLink* m_Server = nullptr;
  // The game-over message is read here for its scores alone, so the reason is remembered from the
  // event that came before it.
  int m_LastResultEvent = 0;
  // Real time of the last server message or action of the seat, against which the watchdog
  // measures. It does not follow the virtual clock.
  Clock::time_point m_Progress = Clock::now();
};

SeatReport SeatRun::Play(table::ClientLink& link) {
  if (m_Folder.Path().empty()) {
    m_Report.failure = "cannot make the host's folder";
    return m_Report;
  }
  // Time, registry and base directory are set before the client is loaded, so that it starts with
  // them. RunOutTheClock needs the virtual time to let minutes pass at once.
  platform::clock::UseVirtualTime();
  platform::registry::UseMemoryStore();
  platform::files::SetBaseDirectory(m_Folder.Path().string());

  SeatHands hands;
  m_Hands = &hands;
  m_Record = fs::absolute(m_Settings.recordFile.empty() ? m_Folder.Path() / "game.rqm"
                                                         : fs::path(m_Settings.recordFile));
  // Without a name of its own the export goes beside the record: "game-black.rqm" gives
  // "game-black.txt".
  m_Export = m_Settings.exportFile.empty() ? fs::path(m_Record).replace_extension(".txt")
                                           : fs::absolute(m_Settings.exportFile);
  hands.recordPath = Win(m_Record);
  hands.exportPath = Win(m_Export);
  if (m_Settings.soakSeed != 0) m_Soak.emplace(m_Settings.soakSeed);
  // The questions are compared as whole texts, including their punctuation, which is ASCII in the
  // first and full-width in the second. A text that matches neither is agreed to, so a changed
  // wording would skip the handling here.
  hands.agree = [this](const std::string& q) {
    if (q == "对方请求悔棋一步,您同意吗?") {
      // If it is this seat's turn, the opponent moved last and one ply goes; otherwise this seat
      // has already answered and two go. For black, 5 plies go back to 4 and so do 6, with red to
      // move both times.
      const bool agree = m_Soak && m_Soak->AgreeToUndo();
      // The board takes back to the requester's move: two plies, the requester having moved.
      if (agree) TakeBackPlies(MyTurn() ? 1 : 2);
      return agree;
    }
    if (q == "对方求和，同意吗？") {
      const bool agree = m_Soak ? m_Soak->AgreeToDraw() : m_Plan.end == EndMode::Draw;
      // The game is as good as over once the draw is agreed, so the seat makes no move while the
      // result is on its way.
      if (agree) m_Claimed = true;
      return agree;
    }
    return true;  // the own confirmations and the board's draw question
  };
  std::unique_ptr<platform::diag::ScopedCapture> refusals;
  // Capturing starts before the client is opened and lasts until the count after the loop.
  if (m_Soak) refusals = std::make_unique<platform::diag::ScopedCapture>();
  hands.onDialog = [this](HWND dialog, const std::string& kind) {
    if (kind == "result") Picture(dialog, "result");
  };

  // Declared after `hands` and the capture, so it is destroyed before them.
  tolvic::sim::TolvicTable table;
  m_Table = &table;
  tolvic::sim::TableOptions options;
  options.resourceModule = tolvic::sim::kSkinResourceModule;
  options.recordDir = Win(m_Folder.Records());
  std::string error;
  if (!table.Load(options, error) || !table.Open(error)) {
    m_Report.failure = "the tolvic client could not be opened: " + error;
    return m_Report;
  }
  tolvic::sim::ServerLink server(table, link);
  m_Server = &server;
  // Both callbacks are in place before the hello, so the welcome and all that follows it are
  // noted.
  server.onMessage = [this](const wire::Down& d) { Noted(d); };
  server.onSend = [this](bool isLink, int command, const std::vector<uint8_t>& bytes) { Sent(isLink, command, bytes); };
  if (!server.Hello({WishOf(m_Plan.role), m_Plan.table, m_Plan.userId, false, Gbk(m_Plan.name)})) {
    m_Report.failure = "the server is gone before the hello";
    return m_Report;
  }
  while (!m_Done && m_Report.failure.empty()) {
    const auto got = server.Poll(std::chrono::milliseconds(20));
    if (got == tolvic::sim::ServerLink::Got::kMessage) m_Progress = Clock::now();
    if (got == tolvic::sim::ServerLink::Got::kClosed || got == tolvic::sim::ServerLink::Got::kRefused) {
      // The server may close the link once the game is over; before that it is a failure.
      if (!m_GameOver) Fail(server.Failure());
      break;
    }
    Act();
    // Asked on every turn of the loop, so the caller can start other seats from it or stop the
    // game with a reason.
    if (m_Plan.interrupt) {
      const std::string why = m_Plan.interrupt();
      if (!why.empty()) Fail(why);
    }
    // The limit is on silence and not on the length of the game, since each message or action
    // starts it again.
    if (Clock::now() - m_Progress > m_Plan.watchdog) Fail("seat hung: nothing from the server");
  }
  m_Outcome.recordPath = m_Record.string();
  if (m_Soak) {
    m_Outcome.injected = m_Soak->Injected();
    const size_t refused = refusals->Count("tolvic", platform::diag::Level::Warn, "refused");
    m_Outcome.refused = static_cast<int>(refused);
    // More refusals than expected are fine, fewer are not: with 5 messages the client should
    // refuse, 4 warnings fail and 7 pass.
    if (refused < static_cast<size_t>(m_Soak->Refusable()))
      Fail(std::to_string(m_Soak->Refusable()) + " malformed messages fed, " + std::to_string(refused) + " refused");
  }
  m_Table = nullptr;
  m_Hands = nullptr;
  m_Server = nullptr;
  return m_Report;
}

// --- What the seat learns ----------------------------------------------------------------------

void SeatRun::Noted(const wire::Down& d) {
  // At most one malformed message goes in ahead of each real one. It is handed straight to the
  // table and not through Noted, so it leaves this seat's own record and flags alone.
  if (m_Soak && m_Running && m_Table) {
    if (const std::optional<Malformed> bad = m_Soak->MaybeMalformed()) {
      switch (bad->kind) {
        case Malformed::kEvent: m_Table->DeliverEvent(bad->event, bad->bytes); break;
        case Malformed::kComeback: m_Table->NotifyComebackBytes(bad->bytes); break;
        case Malformed::kGameOver: m_Table->NotifyGameOverBytes(bad->bytes); break;
      }
    }
  }
  switch (d.type) {
    case wire::DownType::kWelcome:
      m_Watching = d.welcome.watching;
      m_OwnSide = m_Watching ? 0 : d.welcome.seat;
      // Must be set before the first ply is added, since AddTolvicPly takes the board's view from
      // it.
      m_Shadow.m_OwnSide = m_OwnSide;
      return;
    case wire::DownType::kPlayer:
      if (!m_Watching && d.player.seat == m_OwnSide) m_PlayerState = d.player.state;
      return;
    case wire::DownType::kComeback: {
      ComebackState state;
      // An unreadable state changes nothing. A readable one replaces the whole record, so a new
      // game and a game already under way are taken up the same way, and each ply it lists goes
      // through AddPly to onPly again.
      if (!ReadComebackState(d.payload, state)) return;
      m_Running = true;
      m_Claimed = false;
      m_GameOver = false;
      m_Report.record.clear();
      m_Shadow.Reset();
      for (const RemoteMove& m : state.moves) {
        const table::Move move{m.fromFile, m.fromRank, m.toFile, m.toRank};
        // Moves arrive in the view of the player who made them, so black's are mirrored to the
        // table's squares.
        AddPly(m.seat == 0 ? move : table::Mirrored(move), m.seat == 0 ? table::Side::Red : table::Side::Black);
      }
      return;
    }
    case wire::DownType::kEvent: {
      // Byte 0 is the seat that moved and bytes 1 to 4 its squares in that seat's own view;
      // squares off the board are dropped. A player's own plies are added in Sent.
      if (d.event == tolvic::kEventRemoteMove && d.payload.size() >= 9) {
        const auto& p = d.payload;
        const table::Move move{p[1], p[2], p[3], p[4]};
        if (!move.OnBoard()) return;
        AddPly(p[0] == 0 ? move : table::Mirrored(move), p[0] == 0 ? table::Side::Red : table::Side::Black);
        return;
      }
      // A yes and a no both end the wait, and so does the notice that the limit is reached.
      if (d.event == tolvic::kEventUndoAnswer || d.event == tolvic::kEventDrawAnswer ||
          d.event == tolvic::kEventLimitReached) {
        m_Asking = false;
      }
      // A draw agreed is the game's end: the player waits for the result.
      if (d.event == tolvic::kEventDrawAnswer && d.payload.size() >= 2 && d.payload[0] == 1) m_Claimed = true;
      if (d.event == tolvic::kEventUndoAnswer && d.payload.size() >= 2 && d.payload[0] == 1) {
        TakeBackPlies(2);  // the requester's board (and a watcher's) takes back two
      }
      // A refused draw must not become the reason of a game that ends later in another way.
      if (!ReasonOf(d.event).empty() && (d.event != tolvic::kEventDrawAnswer || (d.payload.size() >= 1 && d.payload[0] == 1)))
        m_LastResultEvent = d.event;
      return;
    }
    case wire::DownType::kGameOver: {
      GameResult result{};
      m_GameOver = true;
      m_Running = false;
      m_Report.gameOver = true;
      // The sign of red's score gives the winner, and 0 is a draw. If the payload cannot be read
      // the game still counts as over, with the result left as it was.
      if (ReadGameResult(d.payload, result)) {
        const int red = result.seats[0].score;
        m_Report.result = red > 0 ? SeenResult::RedWins : red < 0 ? SeenResult::BlackWins : SeenResult::Draw;
      }
      m_Outcome.reason = ReasonOf(m_LastResultEvent);
      // A draw for which no ending event was seen is put down as agreed.
      if (m_Outcome.reason.empty() && m_Report.result == SeenResult::Draw) m_Outcome.reason = "agreed draw";
      return;
    }
    case wire::DownType::kStopped:
      m_Running = false;
      // Lets Act press Start again for the next attempt.
      m_StartPressed = false;
      return;
    case wire::DownType::kReset:
      // A reset before any result is ignored.
      if (m_GameOver) m_ResetAfterOver = true;
      return;
    default:
      return;
  }
}

void SeatRun::Sent(bool isLink, int command, const std::vector<uint8_t>& bytes) {
  m_Progress = Clock::now();
  if (!isLink) {
    if (command == tolvic::kSiteTimeUp) m_TimeUpSent = true;
    // A press of the button may send nothing, so the soak hand is told here that the request
    // really left; Act reads that back through LastAskWent.
    if (m_Soak && (command == tolvic::kSiteDrawOffer || command == tolvic::kSiteUndoRequest)) m_Soak->AskWent();
    // A claim of the game's end (or a resignation): the player waits for the server's word.
    for (int ending : {tolvic::kSiteResign, tolvic::kSiteRepetitionDraw, tolvic::kSiteTimeUp,
                       tolvic::kSiteMoveLimitDraw, tolvic::kSiteMated, tolvic::kSiteIllegalMove}) {
      if (command == ending) m_Claimed = true;
    }
    return;
  }
  tolvic::wire::LinkCommand read;
  if (!m_Up.Read(command, bytes, read)) return;
  if (read.kind != tolvic::wire::LinkCommand::kMoveReport) {
    // Apart from the ready signal and the move report, a link command counts as a claim that the
    // game is over, and the seat then makes no further move.
    if (read.kind != tolvic::wire::LinkCommand::kReady) m_Claimed = true;
    return;
  }
  // The client reports its move as its own board shows it, so black's has to be mirrored back.
  const table::Move own{read.move.fromFile, read.move.fromRank, read.move.toFile, read.move.toRank};
  AddPly(m_OwnSide == 0 ? own : table::Mirrored(own), m_OwnSide == 0 ? table::Side::Red : table::Side::Black);
}

void SeatRun::AddPly(const table::Move& move, table::Side side) {
  const PlyRecord& r = AddTolvicPly(m_Shadow, m_Report.record, move, side);
  if (m_Plan.onPly) m_Plan.onPly(r);
  // Pictured once the client has the ply on its board and counters (the message is noted
  // before the table gets it, the own move before the click is over).
  for (int ply : m_Settings.framePlies) {
    if (ply == r.ply) m_PictureDue = ply;
  }
}

void SeatRun::TakeBackPlies(size_t plies) { TakeBackTolvicPlies(m_Shadow, m_Report.record, plies); }

// --- What the seat's player does ---------------------------------------------------------------

void SeatRun::Act() {
  // One step of the player, called after each poll. The order matters: a picture that is due is
  // taken before anything changes the window, and the end of the game comes before any new move.
  if (m_Done || !m_Table) return;
  if (m_PictureDue > 0) {
    Picture(m_Table->TableHandle(), "ply-" + std::to_string(m_PictureDue));
    m_PictureDue = 0;
  }
  if (m_ResetAfterOver) {
    EndOfGame();
    m_Done = true;
    return;
  }
  if (!m_Watching && !m_Running && !m_GameOver && m_PlayerState == 3 && !m_StartPressed) {
    // If the press fails the flag stays false and the next step tries again.
    if (SeatHands::ClickButton(View(), kStartButton)) m_StartPressed = true;
    m_Progress = Clock::now();
    return;
  }
  if (m_Running && !m_PicturedOpening) {
    m_PicturedOpening = true;
    Picture(m_Table->TableHandle(), "opening");
  }
  if (MyTurn() && !m_OutOfMoves && !m_EndDone && !m_Claimed && !m_Asking) {
    // What the server has said already comes first: the game may be over by now.
    while (m_Server->Poll(std::chrono::milliseconds(2)) == tolvic::sim::ServerLink::Got::kMessage) {
    }
    if (!MyTurn() || m_GameOver || m_Asking) return;
    if (m_Soak) {
      const SoakHand::Ask ask = m_Soak->MaybeAsk(m_Report.record.size());
      if (ask != SoakHand::Ask::kNothing) {
        if (SeatHands::ClickButton(View(), ask == SoakHand::Ask::kDraw ? kDrawButton : kUndoButton)) {
          // The seat waits only if the request was really sent, since otherwise no answer would
          // come to end the wait.
          m_Asking = m_Soak->LastAskWent();
        }
        return;
      }
    }
    MakeMove();
  }
}

void SeatRun::MakeMove() {
  // The number of plies is also the index of the next move in the record. After an undo it is
  // smaller, and the seat plays the same moves again from there.
  const size_t ply = m_Report.record.size();
  const std::vector<table::Move>& moves = m_Plan.game->moves;
  if (ply >= moves.size()) {
    // The record ends here: the side to move gives up (or offers the draw the run asks for).
    m_EndDone = true;
    // With 62 moves in the record this is reached at ply 62 by red; black's seat does nothing, as
    // it is not its turn.
    SeatHands::ClickButton(View(), m_Plan.end == EndMode::Draw ? kDrawButton : kResignButton);
    m_Progress = Clock::now();
    return;
  }
  const ScreenSquares s = OnScreen(moves[ply], m_OwnSide);
  HWND board = ::GetDlgItem(View(), kBoardControl);
  // The geometry is worked out from the maximized width, as the client's board must do for the
  // clicks to land on its squares. With an origin of 40 and cells 60 wide, the centre of file 4 is
  // at 40 + 240 + 30 = 310.
  const tolvic::BoardGeometry g = tolvic::GeometryFor(::GetSystemMetrics(SM_CXMAXIMIZED), false);
  auto centre = [&g](int file, int rank) {
    return POINT{g.originX + file * g.cellWidth + g.cellWidth / 2, g.originY + rank * g.cellHeight + g.cellHeight / 2};
  };
  SeatHands::ClickAt(board, centre(s.fromFile, s.fromRank));
  SeatHands::ClickAt(board, centre(s.toFile, s.toRank));
  m_Progress = Clock::now();
  // A move the board accepts is reported during the second click, and Sent has then added a ply.
  // An unchanged count therefore means a refusal.
  if (m_Report.record.size() == ply) {
    // The board refused the record's move: no other move is the player's, so it waits.
    m_OutOfMoves = true;
    RunOutTheClock();
  }
}

void SeatRun::RunOutTheClock() {
  // Goes second by second so that it can stop as soon as Sent sees the time-up message, and gives
  // up after 240 virtual seconds.
  for (int second = 0; second < 240 && !m_TimeUpSent; ++second) platform::clock::Advance(1000);
  if (!m_TimeUpSent) Fail("the clock never ran out after a refused move");
}

void SeatRun::Picture(HWND window, const std::string& what) {
  // Does nothing without a frames folder. A picture is called for instance
  // "tolvic-red-ply-10.png", and only those really saved are listed in the outcome.
  if (m_Settings.framesDir.empty() || !window) return;
  std::error_code ec;
  fs::create_directories(m_Settings.framesDir, ec);
  const std::string path = m_Settings.framesDir + "/tolvic-" + m_Seat + "-" + what + ".png";
  std::string error;
  if (platform::ui::SaveWindowPng(window, path, error)) m_Outcome.pictures.push_back(path);
}

// --- The record and the playback panel ---------------------------------------------------------

void SeatRun::EndOfGame() {
  RecordGame game;
  const std::string bytes = ReadAll(m_Record);
  if (bytes.empty() || DecodeRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()), game) != RecordRead::kRead) {
    return Fail("the saved record " + m_Record.string() + " does not read back");
  }
  // Equal lengths are settled first, so the loop below can use one index for both lists.
  if (game.moves.size() != m_Report.record.size()) {
    return Fail("the record holds " + std::to_string(game.moves.size()) + " moves, the game " +
                std::to_string(m_Report.record.size()));
  }
  for (size_t k = 0; k < game.moves.size(); ++k) {
    // The view comes from the side stored in the file and not from this seat's, so the file is
    // checked by its own terms.
    const ScreenSquares s = OnScreen(m_Report.record[k].move, game.ownSide);
    const HistoryMove& m = game.moves[k];
    if (m.fromFile != s.fromFile || m.fromRank != s.fromRank || m.toFile != s.toFile || m.toRank != s.toRank)
      return Fail("the record's move " + std::to_string(k + 1) + " is not the game's");
  }
  // The client's own reader and its playback panel.
  if (!SeatHands::ClickButton(View(), kLoadButton)) return Fail("Load is not there to press");
  // The panel is found by its title, which has to be given in GBK for the ANSI call.
  HWND panel = ::FindWindowA(nullptr, Gbk("打谱").c_str());
  if (!panel) return Fail("the playback panel did not open on the record");
  Picture(panel, "panel");
  HWND list = ::GetDlgItem(panel, kPanelList);
  const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  std::vector<std::string> gbkLines;
  for (int i = 0; i < count; ++i) {
    char line[128] = {};
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    // The GBK text is kept as well, because the exported file is compared byte for byte with it.
    gbkLines.push_back(line);
    m_Outcome.panelLines.push_back(Utf8(line));
  }
  for (size_t k = 0; k < m_Report.record.size(); ++k) {
    const std::string expected =
        Utf8(tolvic::CBoardCore::MoveLinePrefix(static_cast<int>(k % 2), static_cast<int>(k / 2 + 1))) +
        m_Report.record[k].notation;
    // The size is tested first, so a panel with too few lines fails here and is not read past its
    // end.
    if (k >= m_Outcome.panelLines.size() || m_Outcome.panelLines[k] != expected)
      return Fail("the panel's line " + std::to_string(k + 1) + " is not \"" + expected + "\"");
  }
  // The loop has shown that no line is missing, so a difference here means extra ones.
  if (m_Outcome.panelLines.size() != m_Report.record.size()) return Fail("the panel has lines the game has not");
  SeatHands::ClickButton(panel, kPanelExport);
  const std::string text = ReadAll(m_Export);
  if (text != tolvic::ExportLines(gbkLines)) Fail("the exported text is not the panel's lines");
  // The panel is closed even when the export did not match.
  SeatHands::ClickButton(panel, kPanelExit);
}

}  // namespace

// The outcome is cleared and a new SeatRun made for each game, so pictures, panel lines and flags
// of an earlier one do not mix in.
SeatReport TolvicSeat::Play(table::ClientLink& link, const SeatPlan& plan) {
  m_Outcome = {};
  SeatRun run(plan, m_Settings, m_Outcome);
  return run.Play(link);
}

}  // namespace dravo_table
