/*
 * Plays one seat of a table from the join to the checked record by working the plug-in's own
 * window. Prepare makes the folder, the player that answers boxes, the host and the link, in that
 * order, and sends the join. Loop then takes one snapshot of the link's state per pass: Report
 * reads the window's move list against it, Act clicks the next move of the plan's game, and Finish
 * compares the saved record with the moves the link saw. Failures go into the shared report, where
 * the first one stays, and the destructor takes everything down in a fixed order.
 */
#include "tools/dravo-table/kerrow25_seat.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <fstream>
#include <iterator>

#include "engines/vantor/cv_wnd.h"
#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/Common/Dravo_Logic/xq_record.h"
#include "hosts/hall/server/join_message.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tools/dravo-table/kerrow25_link.h"
#include "tools/dravo-table/kerrow25_player.h"
#include "tools/dravo-table/kerrow25_points.h"

namespace dravo_table {

// One maker for each plug-in: Prepare picks by client, and Session owns the host it gets back.
std::unique_ptr<kerrow25::sim::TableSim> MakeHallHost(const kerrow25::sim::TableOptions& o);
std::unique_ptr<kerrow25::sim::TableSim> MakePellumHost(const kerrow25::sim::TableOptions& o);

namespace {

namespace hc = hallclient;
using Clock = std::chrono::steady_clock;

// List-box message numbers of the Win32 API, sent by ListRows to the window's move list.
constexpr UINT LB_GETCOUNT_ = 0x018B, LB_GETTEXT_ = 0x0189, LB_GETTEXTLEN_ = 0x018A;

// One game of one seat. It keeps references to the plan, the settings and the raw link, so all
// three must outlive it; Play sees to that by keeping the session on its stack.
class Session {
 public:
  Session(table::ClientLink& link, const SeatPlan& plan, const Kerrow25SeatSettings& s)
      : m_Plan(plan),
        m_Settings(s),
        m_Flavour(s.client == Client::Pellum ? hc::kPellumFlavour : hc::kHallFlavour),
        m_Geometry(GeometryOf(s.client, s.small)),
        m_RawLink(link),
        m_Rng(s.seed) {}
  ~Session();
  SeatReport Run();

 private:
  // Keeps the first reason and drops later ones, since a later failure is often a result of the
  // first. It returns false so that a caller can leave with it, but stops nothing itself: Frame
  // and parts of Finish note a failure and go on.
  bool Fail(const std::string& why) {
    if (m_Report.failure.empty()) m_Report.failure = why;
    return false;
  }
  bool Prepare();
  bool Loop();
  bool Act(const LinkState& st);
  void Click(ClickPoint p) { m_Sim->Click(p.x, p.y); }
  // Black alone sees the board turned; a watcher clicks nothing and counts as unturned. For black,
  // square (0, 9) is looked up at screen cell (8, 0).
  void ClickSquare(int col, int row) { Click(SquareCentre(m_Geometry, col, row, m_Plan.role == table::Role::Black)); }
  std::vector<std::string> ListRows() const;
  void Report(const LinkState& st);
  void Frame(const std::string& name);
  bool WantedFrame(size_t ply) const;
  void FrameAfter(size_t ply);
  bool Finish(const LinkState& st);
  bool IsPlayer() const { return m_Plan.role != table::Role::Watcher; }
  bool Red() const { return m_Plan.role == table::Role::Red; }
  std::string AtPly(int ply) const { return " at ply " + std::to_string(ply); }

  const SeatPlan& m_Plan;
  const Kerrow25SeatSettings& m_Settings;
  const hc::Flavour& m_Flavour;
  Kerrow25Geometry m_Geometry;
  table::ClientLink& m_RawLink;
  SeatReport m_Report;
  std::filesystem::path m_Dir;
  std::string m_RecordPath;
  std::unique_ptr<Kerrow25Player> m_Player;
  std::unique_ptr<kerrow25::sim::TableSim> m_Sim;
  std::unique_ptr<Kerrow25Link> m_Link;
  bool m_Window = false, m_Started = false, m_EndAsked = false;
  // The ply count at which this seat last clicked a move. -1 (none yet) and -2 (a request was
  // pressed instead) equal no real count, so neither holds back the next move.
  int m_ClickedAt = -1;
  Clock::time_point m_ClickTime;
  std::mt19937 m_Rng{1};
  Clock::time_point m_AskedAt;
  // Rows of the move list already reported, and so also the index of the next ply in the link's
  // moves and movers.
  size_t m_Printed = 0;
  size_t m_PliesFramed = 0;      // the plies the link showed that FrameAfter looked at
  std::set<size_t> m_Framed;     // the plies whose frame was taken
};

// Works after a Prepare that stopped half-way too, as each member may still be empty. The folder
// goes last, and a record that the plan gave no path for goes with it, so Finish has to read it
// before. The error code keeps a failed removal from throwing out of a destructor.
Session::~Session() {
  m_Link.reset();  // stopped, and gone before the host it reads
  if (m_Sim) m_Sim->Close();
  m_Sim.reset();
  m_Player.reset();
  std::error_code ec;
  if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
}

// Sets up the seat up to the join, without a window: that waits in Loop until the server has
// seated it. Each false return leaves its reason in the report.
bool Session::Prepare() {
  // mkdtemp writes the name it chose over the X's, so this must be an array of its own and not a
  // pointer to a literal.
  char pattern[] = "/tmp/dravo-table-seat-XXXXXX";
  if (!mkdtemp(pattern)) return Fail("no folder for the table");
  m_Dir = pattern;
  const bool pellum = m_Settings.client == Client::Pellum;
  std::error_code ec;
  std::filesystem::copy(std::filesystem::path(DRAVO_SKIN_ROOT) / (pellum ? "pellum" : "hall"), m_Dir,
                        std::filesystem::copy_options::recursive, ec);
  if (ec) return Fail("the table's art cannot be copied: " + ec.message());
  platform::files::SetBaseDirectory(m_Dir.string());
  m_RecordPath = m_Plan.recordFile.empty() ? (m_Dir / (std::string(table::ToString(m_Plan.role)) + ".xq")).string()
                                           : std::filesystem::absolute(m_Plan.recordFile).string();
  PlayerSettings ps;
  ps.build = m_Flavour.build;
  ps.end = m_Plan.end;
  ps.time = m_Settings.time;
  ps.recordPath = m_RecordPath;
  ps.randomAnswers = m_Settings.soak;
  ps.seed = m_Settings.seed;
  m_Player = std::make_unique<Kerrow25Player>(ps);
  // Live too: the platform shows no boxes or dialogs in the live window, so the seat answers
  // them as it does headless and the person plays the board.
  m_Player->Install();

  kerrow25::sim::TableOptions o;
  o.plugin = pellum ? DRAVO_PELLUM_PLUGIN : DRAVO_HALL_PLUGIN;
  o.width = m_Geometry.width;
  o.height = m_Geometry.height;
  o.threaded = true;
  // A watcher is hosted as seat 1, like red; what sets it apart is the seat in the join below.
  o.seat = m_Plan.role == table::Role::Black ? 2 : 1;
  m_Sim = pellum ? MakePellumHost(o) : MakeHallHost(o);
  kerrow25::sim::TableSim& sim = *m_Sim;
  // Each step needs the one before it, and the chain stops at the first that fails, so the last
  // line of the host's log is the nearest thing to a reason.
  if (!(sim.Load() && sim.CreateCreator() && sim.CreateFrame() && sim.CreateServerClient() && sim.CreateGameModule())) {
    return Fail("the plug-in's table could not be made: " + (sim.Log().empty() ? std::string("?") : sim.Log().back()));
  }
  m_Link = std::make_unique<Kerrow25Link>(m_RawLink, sim, m_Flavour);
  // Set before Start, so that no frame can pass before the hold is in place. FrameAfter lets the
  // link go on through Looked.
  if (!m_Plan.framesDir.empty()) m_Link->HoldAtPlies([this](size_t ply) { return WantedFrame(ply); });
  m_Link->Start();
  kerrow25::server::JoinRequest join;
  join.table = static_cast<uint32_t>(m_Plan.table);
  join.seat = m_Plan.role == table::Role::Red     ? kerrow25::server::kSeatRed
              : m_Plan.role == table::Role::Black ? kerrow25::server::kSeatBlack
                                                  : kerrow25::server::kSeatWatch;
  join.userId = static_cast<uint32_t>(m_Plan.userId);
  // The limit of 31 counts GBK bytes, not characters: a Chinese character takes two of them.
  join.name = platform::text::Utf8ToGbk(m_Plan.name).substr(0, 31);
  if (!m_Link->Send(kerrow25::server::EncodeJoin(join))) return Fail("the server took no join");
  return true;
}

// The move list as UTF-8, one string a row; empty while there is no window or no list in it.
std::vector<std::string> Session::ListRows() const {
  std::vector<std::string> rows;
  const HWND window = m_Sim->Window() ? m_Sim->Window()->m_hWnd : nullptr;
  HWND list = window ? ::GetDlgItem(window, m_Flavour.IsHall() ? 120 : 1020) : nullptr;
  if (!list) return rows;
  const int n = static_cast<int>(::SendMessageW(list, LB_GETCOUNT_, 0, 0));
  for (int i = 0; i < n; ++i) {
    // The list box answers -1 for a row it cannot measure; raised to 0, that still gives a buffer
    // of one character for the terminator.
    const int len = std::max(static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN_, static_cast<WPARAM>(i), 0)), 0);
    if (m_Flavour.IsHall()) {
      std::u16string text(static_cast<size_t>(len) + 1, u'\0');
      ::SendMessageW(list, LB_GETTEXT_, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      // The announced length may be more than the text needs, so the row is cut at its terminator;
      // otherwise zero characters would stay at its end and get into the notation.
      text.resize(std::char_traits<char16_t>::length(text.c_str()));
      rows.push_back(platform::text::Utf16ToUtf8(text));
    } else {
      std::string text(static_cast<size_t>(len) + 1, '\0');
      ::SendMessageA(list, LB_GETTEXT_, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::char_traits<char>::length(text.c_str()));
      rows.push_back(platform::text::GbkToUtf8(text));
    }
  }
  return rows;
}

// Does nothing when the plan wants no pictures. A picture that fails is noted and the game goes
// on, so the report still gets its plies and result.
void Session::Frame(const std::string& name) {
  if (m_Plan.framesDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(m_Plan.framesDir, ec);
  std::string error;
  const std::string seat = m_Plan.role == table::Role::Red ? "red" : m_Plan.role == table::Role::Black ? "black" : "watch";
  const std::string path = (std::filesystem::path(m_Plan.framesDir) / (seat + "-" + name + ".png")).string();
  if (!m_Sim->Frame(path, &error)) {
    Fail("frame " + path + ": " + error);
    return;
  }
  m_Report.pictures.push_back(path);
}

// The plies asked for; none asked: every tenth and the last.
bool Session::WantedFrame(size_t ply) const {
  const auto& f = m_Plan.framePlies;
  // For a game of 76 plies this gives 10, 20 and so on to 70, then 76. FrameAfter never asks about
  // ply 0: the opening has its own picture in Loop.
  if (f.empty()) return ply % 10 == 0 || ply == m_Plan.game->moves.size();
  return std::find(f.begin(), f.end(), static_cast<int>(ply)) != f.end();
}

// The board after `ply`, once: the seat's own move is taken right after its clicks, the
// other's as soon as the link shows it, before this seat moves again (the move list may show
// the last ply a little later: it follows the window's refresh).
void Session::FrameAfter(size_t ply) {
  // A ply of this seat's own comes here twice, from Act after the clicks and from Report once the
  // link shows it; the set lets the first take the picture, and the second only tells the link.
  if (WantedFrame(ply) && m_Framed.insert(ply).second) {
    m_Sim->Settle();
    platform::win::PumpPending();
    // The row count is kept beside the ply because the list may still be one behind the board.
    m_Report.pliesAtPicture.emplace_back(ply, ListRows().size());
    char name[24];
    std::snprintf(name, sizeof name, "ply-%03zu", ply);
    Frame(name);
  }
  m_Link->Looked(ply);  // the frames after this ply go on
}

// Each new row of the window's move list is a ply: its notation is the row without its
// colour and number ("红   1 - 炮二平五").
void Session::Report(const LinkState& st) {
  const auto rows = ListRows();
  // Bounded by both sides, since the list can lag behind the link and the snapshot can be older
  // than the list. What does not match up yet waits for the next pass.
  while (m_Printed < rows.size() && m_Printed < st.moves.size()) {
    const std::string& row = rows[m_Printed];
    const size_t dash = row.find(" - ");
    PlyRecord r;
    r.ply = static_cast<int>(m_Printed) + 1;
    r.move = st.moves[m_Printed];
    r.side = st.movers[m_Printed];
    r.notation = dash == std::string::npos ? row : row.substr(dash + 3);
    m_Report.record.push_back(r);
    if (m_Plan.onPly) m_Plan.onPly(r);
    ++m_Printed;
  }
  // Past this line each ply the link showed goes through FrameAfter, wanted or not. Without
  // pictures no hold was set, so there is nothing to let go.
  if (m_Plan.framesDir.empty()) return;
  while (m_PliesFramed < st.moves.size()) FrameAfter(++m_PliesFramed);
}

// One step of play per pass. False means that the game left the plan's moves; true covers both a
// click made and nothing to do yet.
bool Session::Act(const LinkState& st) {
  const auto& game = m_Plan.game->moves;
  // Every move that passed is the game's.
  for (size_t i = 0; i < st.moves.size() && i < game.size(); ++i) {
    if (!(st.moves[i] == game[i])) {
      return Fail("ply " + std::to_string(i + 1) + " was " + table::ToString(st.moves[i]) + ", the game has " +
                  table::ToString(game[i]));
    }
  }
  if (!IsPlayer() || !st.playing || st.ended) return true;
  // Red moves on even counts: at 0 plies it is red's turn, at 75 black's.
  const bool myTurn = (st.plies % 2 == 0) == Red();
  if (!myTurn) return true;
  const size_t ply = static_cast<size_t>(st.plies);
  if (ply < game.size()) {
    // The move was clicked but the count has not moved. The server gets three seconds to pass it
    // on before the same two squares are clicked again.
    if (m_ClickedAt == st.plies && Clock::now() - m_ClickTime < std::chrono::seconds(3)) return true;
    if (m_Settings.soak && Clock::now() - m_AskedAt < std::chrono::seconds(1)) return true;  // an answer may come
    // A chance of one in ten, and not on a ply whose move was already clicked, so a request does
    // not cross a move under way.
    if (m_Settings.soak && m_ClickedAt != st.plies && m_Rng() % 10 == 0) {
      // Now and then a request first: a take-back (two moves made) or a draw.
      m_Sim->Settle();
      const bool undo = st.plies >= 2 && m_Rng() % 2 == 0;
      Click(Inside(undo ? m_Geometry.undo : m_Geometry.draw));
      m_AskedAt = Clock::now();
      m_ClickedAt = -2;
      return true;
    }
    m_Sim->Settle();  // the module has what the link showed
    const table::Move& m = game[ply];
    ClickSquare(m.fromCol, m.fromRow);
    ClickSquare(m.toCol, m.toRow);
    // The count is from before the move, so the ply just clicked is one more.
    if (!m_Plan.framesDir.empty()) FrameAfter(ply + 1);
    m_ClickedAt = st.plies;
    m_ClickTime = Clock::now();
    return true;
  }
  // Pressed once only: the loop comes back here many times before the server reports the end.
  if (!m_EndAsked) {
    // After the game's last move the side to move resigns, or offers the draw asked for.
    m_Sim->Settle();
    Click(Inside(m_Plan.end == EndMode::Draw ? m_Geometry.draw : m_Geometry.resign));
    m_EndAsked = true;
    m_ClickTime = Clock::now();
  }
  return true;
}

// Takes what the window shows at the end, then judges it. The result and the last picture are
// stored before the checks that return early, so a failed seat reports them too.
bool Session::Finish(const LinkState& st) {
  m_Sim->Settle();
  platform::win::PumpPending();
  if (m_Printed < st.moves.size()) {
    // The window lists a move of its own when the next refresh comes; after the game there is
    // none: the host passes one on (the list is read, nothing else of it is used).
    ::SendMessageA(m_Sim->Window()->m_hWnd, m_Flavour.IsHall() ? 0x4D5 : 0x414, hc::NOTIFY_REFRESH, 0);
    platform::win::PumpPending();
  }
  Report(st);
  if (m_Printed < st.moves.size()) {
    Fail("the move list shows " + std::to_string(m_Printed) + " of the " + std::to_string(st.moves.size()) + " plies");
  }
  Frame("result");
  m_Report.gameOver = true;
  // endParam reads in opposite senses below: with kind 2 a 1 makes black the winner, while in the
  // last branch a 1 makes red the winner and a 0 is a draw.
  if (st.dismissed || st.endKind == 3) {
    m_Report.result = SeenResult::NoResult;
  } else if (st.endKind == 1) {
    m_Report.result = SeenResult::PlayerLeft;
  } else if (st.endKind == 2) {
    m_Report.result = st.endParam == 1 ? SeenResult::BlackWins : SeenResult::RedWins;
  } else {
    m_Report.result = st.endParam == 0 ? SeenResult::Draw : st.endParam == 1 ? SeenResult::RedWins : SeenResult::BlackWins;
  }
  if (st.dismissed) return Fail("the time rules were not agreed: the game was dismissed" +
                                (m_Player->TimeRefused().empty() ? std::string() : " (the dialog kept " + m_Player->TimeRefused() + ")"));
  // The record the window saved is the game as played.
  if (m_Player->RecordsSaved() == 0) return Fail("the window saved no record");
  std::ifstream in(m_RecordPath, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<XqMoveRecord> saved;
  if (!hc::DecodeXqRecord(bytes.data(), bytes.size(), saved)) return Fail("the saved record " + m_RecordPath + " does not read");
  // Equal counts are settled first, so the loop below can index both lists with one number.
  if (saved.size() != st.moves.size()) {
    return Fail("the saved record holds " + std::to_string(saved.size()) + " moves, the game " + std::to_string(st.moves.size()));
  }
  for (size_t i = 0; i < saved.size(); ++i) {
    const table::Move m{saved[i].fromX, saved[i].fromY, saved[i].toX, saved[i].toY};
    if (!(m == st.moves[i])) return Fail("the saved record differs at move " + std::to_string(i + 1));
  }
  return true;
}

// Pumps the window's messages, looks at the link once and acts on that copy, until the game ends
// or something fails. The order matters: Report comes before Act, so the other side's ply is
// pictured before this seat changes the board.
bool Session::Loop() {
  for (;;) {
    platform::win::PumpPending();
    platform::win::WaitForThreadWork(5);
    const LinkState st = m_Link->State();
    // In the soak the server sends malformed messages on purpose, so a problem noted by the link
    // does not end the game there.
    if (!st.problem.empty() && !m_Settings.soak) return Fail(st.problem + AtPly(st.plies));
    if (st.closed && !st.ended) return Fail("the connection to the server closed" + AtPly(st.plies));
    if (m_Plan.interrupt) {
      if (std::string why = m_Plan.interrupt(); !why.empty()) return Fail(why);
    }
    // Counted from the last frame of the server, not from the last move, and also while the seat
    // still waits to be seated.
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - st.lastFrame);
    if (silent > m_Plan.watchdog) {
      return Fail("seat hung: nothing from the server for " + std::to_string(silent.count()) + " ms" + AtPly(st.plies));
    }
    if (!m_Window) {
      if (!st.seated) continue;
      if (m_Plan.beforeWindow) m_Plan.beforeWindow();
      m_Sim->Settle();  // the module knows its seat before the window asks
      if (!m_Sim->CreateWindow() || !m_Sim->LoadRes()) return Fail("the game window could not be made");
      m_Window = true;
      m_Link->WindowUp();
      // The live window runs its own loop until it returns. The snapshot above is old by then, so
      // the state is read again, and only whether the game ended is reported: no plies and no
      // record check.
      if (m_Settings.live) {
        std::string error;
        if (!m_Sim->RunLive(error)) return Fail(error);
        const LinkState after = m_Link->State();
        m_Report.gameOver = after.ended;
        return true;
      }
      const auto& f = m_Plan.framePlies;
      // A 0 among the plies asked for means the opening.
      if (f.empty() || std::find(f.begin(), f.end(), 0) != f.end()) Frame("opening");
    }
    if (IsPlayer() && !m_Started) {
      m_Sim->Settle();
      Click(Inside(m_Geometry.start));  // 开始
      m_Started = true;
    }
    Report(st);
    if (st.ended) return Finish(st);
    if (!Act(st)) return false;
  }
}

// The outcome of Loop can be ignored, as each failing path has put its reason into the report.
SeatReport Session::Run() {
  if (Prepare()) Loop();
  return m_Report;
}

}  // namespace

// The session ends with this call: the host is closed and the folder removed before the caller has
// the report.
SeatReport Kerrow25Seat::Play(table::ClientLink& link, const SeatPlan& plan) {
  Session session(link, plan, m_Settings);
  return session.Run();
}

}  // namespace dravo_table
