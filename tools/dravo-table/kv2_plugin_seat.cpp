/*
 * Plays one seat by clicking on the client's own window and watching which packets the client
 * sends. Run() lets the table come to rest, takes the pictures due, and asks Decide() for one
 * step. A step that acted goes round again at once, one with nothing to do waits for the server,
 * and a finished one leaves the loop. The game state comes from the follower, which reads each
 * server packet through the driver's callback. The marks for moved, asked and ended keep a step
 * from being repeated before the server has answered it.
 */
#include "tools/dravo-table/kv2_plugin_seat.h"

#include <unistd.h>

#include <filesystem>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"
#include <iostream>

#include "hosts/kerrowv2/log.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/ui/file_dialog.h"
#include "tools/dravo-table/kv2_plugin_session.h"
#include "tools/dravo-table/kv2_record_check.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
namespace fs = std::filesystem;

// A packet is on the screen this long after it came (the client's pump, then a frame).
constexpr std::uint64_t kShownMs = 140;

// The result dialog of a result type (1 red won, 2 black won, 3 draw).
const char* ResultDialog(int type) {
  // Any type other than 1 or 2 gives the draw dialog, so Finish() sorts out types outside 1 to 3
  // before it asks.
  return type == 1 ? "dlgGameRedWin" : type == 2 ? "dlgGameBlackWin" : "dlgGameDraw";
}

}  // namespace

// The callback uses m_Game, which is declared before m_Table and so is built before it and
// outlives it. Keep that order in the class.
Kv2PluginSession::Kv2PluginSession(table::ClientLink& link, const SeatPlan& plan)
    : m_Plan(plan), m_Game(plan), m_Shots(plan),
      m_Table(link, plan, [this](const std::vector<std::uint8_t>& packet) { return m_Game.Take(packet); }),
      m_Dice(plan.seed, plan.role) {}

void Kv2PluginSession::Picture(const std::string& path) {
  const std::string written = m_Table.Picture(path);
  if (!written.empty()) m_Game.Report().pictures.push_back(written);
}

// Only the first failure is kept: once the report holds one, later calls return without a picture
// or log lines. That includes a failure the follower noted itself while reading a packet.
bool Kv2PluginSession::Fail(const std::string& why) {
  if (!m_Game.Report().failure.empty()) return false;
  std::string path = m_Shots.Enabled() ? m_Shots.Path("failure") : std::string();
  if (path.empty()) {
    // The process id and the seat's role keep two seats on one machine from writing over each
    // other's picture.
    const std::string seat = m_Plan.role == table::Role::Red ? "red" : m_Plan.role == table::Role::Black ? "black" : "watch";
    path = (fs::temp_directory_path() / ("dravo-table-" + std::to_string(getpid()) + "-" + seat + "-failure.png")).string();
  }
  const std::string written = m_Table.Picture(path);
  // The client's last log lines, for the one who reads the failure.
  const auto entries = glog.Entries();
  // The last eight entries: with 20 the loop starts at 12, with five at 0. The comparison comes
  // first because the unsigned subtraction would wrap round on a short log.
  for (size_t i = entries.size() > 8 ? entries.size() - 8 : 0; i < entries.size(); ++i)
    std::cerr << "dravo-table: client log: " << entries[i].where << ": " << platform::text::GbkToUtf8(entries[i].text) << '\n';
  if (std::getenv("DRAVO_TABLE_DEBUG") != nullptr) {
    const auto received = m_Table.Sim().Received();
    for (size_t i = received.size() > 14 ? received.size() - 14 : 0; i < received.size(); ++i) {
      kerrowv2::server::GameLogic logic;
      const bool game = kerrowv2::server::Decode(received[i], logic);
      std::cerr << "dravo-table: received " << i << ": " << kerrowv2::server::HallPacketType(received[i])
                << (game ? "/" + std::to_string(logic.subType) + " (" + std::to_string(logic.payload.size()) + ")" : "")
                << '\n';
    }
    std::cerr << "dravo-table: now " << platform::clock::NowMs() << " idle " << m_Table.Sim().Idle() << " own turn "
              << m_Game.OwnTurn() << " plies " << m_Game.Plies() << " undos " << m_Game.Undos() << '\n';
  }
  return m_Game.Fail(written.empty() ? why : why + " (picture " + written + ")");
}

// A picture of the opening once the start is on the table, and of a chosen ply once its move
// has been animated and committed. The packets after a chosen ply wait for its picture (the
// seat's link holds them), so the frames run on to it here.
void Kv2PluginSession::Pictures() {
  if (!m_Shots.Enabled() || !m_Game.Started()) return;
  std::uint64_t now = platform::clock::NowMs();
  const int ply = static_cast<int>(m_Game.Plies());
  // After a take-back from ply 8 to ply 5 the list shrinks from nine entries to six, so a replayed
  // ply 6 gets a new arrival time.
  if (static_cast<int>(m_CameAt.size()) > ply + 1) m_CameAt.resize(static_cast<size_t>(ply) + 1);  // taken back
  while (static_cast<int>(m_CameAt.size()) <= ply) m_CameAt.push_back(now);  // [0]: the start
  const kerrowv2::sim::SkinPlaces* skin = m_Table.Sim().Skin();
  const std::uint64_t move = skin != nullptr ? static_cast<std::uint64_t>(skin->MoveMs()) : 0;
  if (now >= m_CameAt[0] + kShownMs && m_Shot.insert(0).second) Picture(m_Shots.Path("opening"));
  for (int n = 1; n <= ply; ++n) {
    if (!m_Shots.WantsPly(n) || m_Shot.count(n)) continue;
    // A ply that came at 1000 with a 300 ms animation is due at 1440. Frames run here until then,
    // since a picture taken sooner could show the piece on its way.
    const std::uint64_t due = m_CameAt[static_cast<size_t>(n)] + kShownMs + move;
    while (now < due && m_Table.Frame()) now = platform::clock::NowMs();
    if (now < due) {  // the reader refused a packet: the loop says so
      // Ply n has no picture yet, so only the plies before it are reported as looked at.
      m_Table.Looked(static_cast<std::size_t>(n - 1));
      return;
    }
    m_Shot.insert(n);
    // Notes how many plies were known when picture n was taken; a number above n means that a
    // later move had already come in.
    m_Game.Report().pliesAtPicture.emplace_back(n, m_Game.Plies());
    Picture(m_Shots.PlyPath(n));
  }
  // Plies that want no picture are released here too, otherwise the held link would go on waiting
  // for them.
  m_Table.Looked(static_cast<std::size_t>(ply));
}

Kv2PluginSession::Next Kv2PluginSession::Move(const table::Move& move) {
  const int own = m_Game.OwnSide();
  // Counted before the clicks, so that a move message from earlier in the game is not taken for
  // this one.
  const std::size_t before = m_Table.SentCount(MSG_MOVE);
  // Decide() waits while the ply count equals this mark, which stops a second try at the move
  // before the server has relayed it.
  m_MovedAt = m_Game.Plies();
  if (!m_Table.ClickPoint(move.fromRow, move.fromCol, own) || !m_Table.ClickPoint(move.toRow, move.toCol, own))
    return Fail("the board could not be clicked at ply " + std::to_string(m_Game.Plies() + 1)), Next::Done;
  if (!m_Table.ExpectSent(MSG_MOVE, before))
    return Fail("the client sent no move after the clicks of " + table::ToString(move) + " at ply " +
                std::to_string(m_Game.Plies() + 1)),
           Next::Done;
  const auto payload = m_Table.LastSent(MSG_MOVE);
  // The message holds the start row and column in bytes 0 and 1 and the target in bytes 4 and 5. A
  // move from row 7, column 7 to row 7, column 4 needs 7, 7 and 7, 4 there.
  const bool same = payload.size() >= 8 && payload[0] == move.fromRow && payload[1] == move.fromCol &&
                    payload[4] == move.toRow && payload[5] == move.toCol;
  if (!same) return Fail("the client sent another move than the clicks of " + table::ToString(move)), Next::Done;
  return Next::Acted;
}

Kv2PluginSession::Next Kv2PluginSession::End() {
  // Set before the clicks, so the end is asked for once and Decide() then waits for the server.
  m_Ended = true;
  const bool draw = m_Plan.end == EndMode::Draw;
  const std::uint32_t message = draw ? MSG_DRAW_REQUEST : MSG_RESIGN;
  const std::size_t before = m_Table.SentCount(message);
  const bool clicked = draw ? m_Table.ClickButton("", "Draw") && m_Table.ClickButton("dlgDraw", "WantDraw")
                            : m_Table.ClickButton("", "Resign") && m_Table.ClickButton("dlgResign", "WantResign");
  if (!clicked || !m_Table.ExpectSent(message, before))
    return Fail(std::string("the client sent no ") + (draw ? "draw offer" : "resignation") + " after the last ply"),
           Next::Done;
  return Next::Acted;
}

// The opponent's draw offer is taken only at the end of a game played to a draw, its take-back
// requests never; in a soak the dice answer.
Kv2PluginSession::Next Kv2PluginSession::Answer(bool draw) {
  const GameScript* script = m_Game.Script();
  bool agree = draw && m_Plan.end == EndMode::Draw && script != nullptr && m_Game.Plies() == script->moves.size();
  // In a soak the dice replace the rule above altogether, for draws and take-backs alike.
  if (Soaking()) agree = draw ? m_Dice.AgreeDraw() : m_Dice.AgreeUndo();
  (draw ? m_Game.DrawAsked() : m_Game.RepentAsked()) = false;
  const std::uint32_t message = draw ? MSG_DRAW_ANSWER : MSG_REPENT_ANSWER;
  const std::size_t before = m_Table.SentCount(message);
  const char* dialog = draw ? "dlgAskDraw" : "dlgAskRepent";
  // Both questions use the same button names, so the dialog's name alone tells them apart.
  if (!m_Table.ClickButton(dialog, agree ? "AgreeDraw" : "DisagreeDraw") || !m_Table.ExpectSent(message, before))
    return Fail(std::string("the client sent no answer to the ") + (draw ? "draw offer" : "take-back request") +
                " at ply " + Ply()),
           Next::Done;
  return Next::Acted;
}

// The game is over: the result dialog (its picture), the record saved through it and read back.
Kv2PluginSession::Next Kv2PluginSession::Finish() {
  // From here on Decide() goes to NextGame() instead of saving the record a second time.
  m_Finished = true;
  const int type = m_Game.ResultType();
  if (type < 1 || type > 3) {  // dissolved or left: a box, and the table closes
    if (m_Plan.onGame) m_Plan.onGame(m_Game.Games(), m_Game.Report());
    return Next::Done;
  }
  if (m_Shots.Enabled()) Picture(m_Shots.Path("result"));
  std::error_code ec;
  const std::string path = fs::absolute(RecordPath(), ec).string();
  // The loop below takes the file's existence as proof of the save, so an old record must be gone
  // first.
  fs::remove(path, ec);
  const std::string answer = platform::files::ToWindowsName(path);
  auto previous = platform::ui::SetFileDialogResponder(
      [answer](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(answer); });
  // The dialog opens once the result animation has run; a click that came early is repeated.
  bool clicked = true;
  // Up to four clicks with ten frames after each, so at most 40 frames pass here. A failed click
  // or a refused frame ends both loops.
  for (int attempt = 0; clicked && attempt < 4 && !fs::exists(path, ec); ++attempt) {
    clicked = m_Table.ClickButton(ResultDialog(type), "SaveResult");
    for (int i = 0; clicked && i < 10 && !fs::exists(path, ec); ++i) clicked = m_Table.Frame();
  }
  // Put back before the returns below, so the responder set here does not outlast this save on any
  // path.
  platform::ui::SetFileDialogResponder(std::move(previous));
  if (!clicked) return Fail("the result dialog's SaveResult could not be clicked"), Next::Done;
  if (const std::string& t = m_Plan.tamperRecord; !t.empty() && fs::exists(path, ec)) {
    // The text has the form section.key=value, cut at the first dot and the first equals sign:
    // "A.B=1" writes 1 to key B of section A. This happens before the check, which therefore reads
    // the changed file.
    const size_t dot = t.find('.'), equals = t.find('=');
    WritePrivateProfileStringA(t.substr(0, dot).c_str(), t.substr(dot + 1, equals - dot - 1).c_str(),
                               t.substr(equals + 1).c_str(), answer.c_str());
  }
  // A record that fails the check is neither counted nor listed, and onGame is not called for it.
  if (std::string why = CheckKv2Record(path, m_Game.Cells(), type); !why.empty()) return Fail(why), Next::Done;
  ++m_Game.Report().games;
  m_Game.Report().records.push_back(path);
  if (m_Plan.onGame) m_Plan.onGame(m_Game.Games(), m_Game.Report());
  // With a soak of 3, the first and second good records lead on to another game and the third ends
  // the run.
  return Soaking() && m_Game.Report().games < m_Plan.soak ? Next::Acted : Next::Done;
}

// The order matters. Marks of the last game are reset before anything reads them, and a finished
// game is dealt with before any question. The opponent's questions come before this seat's own
// move, because they can arrive while it is not its turn.
Kv2PluginSession::Next Kv2PluginSession::Decide() {
  if (m_Game.Games() != m_GameSeen) NewGame();
  if (m_Game.GameOver()) return m_Finished ? NextGame() : Finish();
  if (!m_Game.IsPlayer()) return Next::Wait;
  if (m_Game.DrawAsked()) return Answer(true);
  if (m_Game.RepentAsked()) return Answer(false);
  if (const Next closed = CloseRefusals(); closed != Next::Wait) return closed;
  if (m_Game.Undos() != m_UndosSeen) {
    if (!Soaking()) return Fail("a take-back nobody asked for at ply " + Ply()), Next::Done;
    m_UndosSeen = m_Game.Undos();
    // SIZE_MAX equals no real ply count. Had the seat moved at ply 6 and the take-back returned to
    // ply 6, the old mark would still match and the seat would never move again.
    m_MovedAt = m_AskedAt = SIZE_MAX;  // the kept plies are played again
    if (m_Awaiting == Asked::Undo) m_Awaiting = Asked::None;
  }
  // The last test covers the time between a sent move and its relay, when the follower still shows
  // this seat to move.
  if (m_Awaiting != Asked::None || !m_Game.OwnTurn() || m_MovedAt == m_Game.Plies()) return Next::Wait;
  if (Soaking() && m_AskedAt != m_Game.Plies())
    if (const Next asked = MaybeRequest(); asked != Next::Wait) return asked;
  const std::size_t ply = m_Game.Plies();
  const GameScript* script = m_Game.Script();
  if (script != nullptr && ply < script->moves.size()) return Move(script->moves[ply]);
  // Reached only on this seat's turn, so after the last scripted move the side then to move ends
  // the game and the other one waits. Without a script the seat ends the game at its first turn.
  return m_Ended ? Next::Wait : End();
}

SeatReport Kv2PluginSession::Run() {
  std::string why;
  if (!m_Table.Open(&why)) {
    Fail(why);
  } else if (m_Game.IsPlayer() && !m_Table.Sim().RequestStart()) {
    Fail("the hall could not ask to start");
  } else {
    for (;;) {
      // Pictures() also runs inside Settle(), so a picture the held link waits for can be taken
      // before the table is at rest.
      if (!m_Table.Settle(&why, [this] { Pictures(); })) {
        if (!why.empty()) Fail(why + " at ply " + Ply());
        break;
      }
      Pictures();
      const Next next = Decide();
      if (next == Next::Done) break;
      if (next == Next::Acted) continue;
      // Only a step that found nothing to do gets here. After a click the loop settles the table
      // first, so the client can work on it.
      const auto wait = m_Table.AwaitServer(&why);
      if (wait == Kv2TableDriver::Wait::Hung) {
        Fail("seat hung: nothing from the server for " + std::to_string(m_Table.WaitedMs()) + " ms at ply " + Ply());
        break;
      }
      if (wait == Kv2TableDriver::Wait::Interrupted) {
        Fail(why);
        break;
      }
      // The follower refused a packet and its reason is already in the report, so none is added.
      if (wait == Kv2TableDriver::Wait::Refused) break;
    }
  }
  // Runs on every way out, a failed open included, and reads the frame count before the table is
  // closed.
  m_Game.Report().frames = m_Table.Frames();
  m_Table.Close();
  return m_Game.Report();
}

SeatReport Kv2PluginSeat::Play(table::ClientLink& link, const SeatPlan& plan) { return Kv2PluginSession(link, plan).Run(); }

}  // namespace dravo_table
