#include "tools/dravo-table/kv2_plugin_seat.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/ui/file_dialog.h"
#include "tools/dravo-table/frame_plan.h"
#include "tools/dravo-table/kv2_game_follower.h"
#include "tools/dravo-table/kv2_record_check.h"
#include "tools/dravo-table/kv2_table_driver.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
namespace fs = std::filesystem;

// A packet is on the screen this long after it came (the client's pump, then a frame).
constexpr std::uint64_t kShownMs = 140;

// The result dialog of a result type (1 red won, 2 black won, 3 draw).
const char* ResultDialog(int type) {
  return type == 1 ? "dlgGameRedWin" : type == 2 ? "dlgGameBlackWin" : "dlgGameDraw";
}

class PluginSession {
 public:
  PluginSession(table::ClientLink& link, const SeatPlan& plan)
      : m_Plan(plan), m_Game(plan), m_Shots(plan),
        m_Table(link, plan, [this](const std::vector<std::uint8_t>& packet) { return m_Game.Take(packet); }) {}
  SeatReport Run();

 private:
  enum class Next { Wait, Acted, Done };
  bool Fail(const std::string& why);
  Next Decide();
  Next Move(const table::Move& move);
  Next End();
  Next Answer(bool draw);
  Next Finish();
  void Pictures();
  void Picture(const std::string& path);
  std::string Ply() const { return std::to_string(m_Game.Plies()); }

  const SeatPlan& m_Plan;
  Kv2GameFollower m_Game;
  FramePlan m_Shots;
  Kv2TableDriver m_Table;
  std::set<int> m_Shot;  // plies pictured (0: the opening)
  std::vector<std::uint64_t> m_CameAt;  // virtual time each ply came in ([0]: the start)
  std::size_t m_MovedAt = SIZE_MAX;
  int m_RefusalsSeen = 0;
  bool m_Ended = false, m_Finished = false;
};

void PluginSession::Picture(const std::string& path) {
  const std::string written = m_Table.Picture(path);
  if (!written.empty()) m_Game.Report().pictures.push_back(written);
}

bool PluginSession::Fail(const std::string& why) {
  if (!m_Game.Report().failure.empty()) return false;
  std::string path = m_Shots.Enabled() ? m_Shots.Path("failure") : std::string();
  if (path.empty()) {
    const std::string seat = m_Plan.role == table::Role::Red ? "red" : m_Plan.role == table::Role::Black ? "black" : "watch";
    path = (fs::temp_directory_path() / ("dravo-table-" + std::to_string(getpid()) + "-" + seat + "-failure.png")).string();
  }
  const std::string written = m_Table.Picture(path);
  return m_Game.Fail(written.empty() ? why : why + " (picture " + written + ")");
}

// A picture of the opening once the start is on the table, and of a chosen ply once its move
// has been animated and committed (a quick opponent's next move may be under way by then).
void PluginSession::Pictures() {
  if (!m_Shots.Enabled() || !m_Game.Started()) return;
  const std::uint64_t now = platform::clock::NowMs();
  const int ply = static_cast<int>(m_Game.Plies());
  if (static_cast<int>(m_CameAt.size()) > ply + 1) m_CameAt.resize(static_cast<size_t>(ply) + 1);  // taken back
  while (static_cast<int>(m_CameAt.size()) <= ply) m_CameAt.push_back(now);  // [0]: the start
  const kerrowv2::sim::SkinPlaces* skin = m_Table.Sim().Skin();
  const std::uint64_t move = skin != nullptr ? static_cast<std::uint64_t>(skin->MoveMs()) : 0;
  if (now >= m_CameAt[0] + kShownMs && m_Shot.insert(0).second) Picture(m_Shots.Path("opening"));
  for (int n = 1; n <= ply; ++n)
    if (m_Shots.WantsPly(n) && now >= m_CameAt[static_cast<size_t>(n)] + kShownMs + move && m_Shot.insert(n).second)
      Picture(m_Shots.PlyPath(n));
}

PluginSession::Next PluginSession::Move(const table::Move& move) {
  const int own = m_Game.OwnSide();
  const std::size_t before = m_Table.SentCount(MSG_MOVE);
  m_MovedAt = m_Game.Plies();
  if (!m_Table.ClickPoint(move.fromRow, move.fromCol, own) || !m_Table.ClickPoint(move.toRow, move.toCol, own))
    return Fail("the board could not be clicked at ply " + std::to_string(m_Game.Plies() + 1)), Next::Done;
  if (!m_Table.ExpectSent(MSG_MOVE, before))
    return Fail("the client sent no move after the clicks of " + table::ToString(move) + " at ply " +
                std::to_string(m_Game.Plies() + 1)),
           Next::Done;
  const auto payload = m_Table.LastSent(MSG_MOVE);
  const bool same = payload.size() >= 8 && payload[0] == move.fromRow && payload[1] == move.fromCol &&
                    payload[4] == move.toRow && payload[5] == move.toCol;
  if (!same) return Fail("the client sent another move than the clicks of " + table::ToString(move)), Next::Done;
  return Next::Acted;
}

PluginSession::Next PluginSession::End() {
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

// The opponent's draw offer is taken only at the end of a game played to a draw; its
// take-back requests never.
PluginSession::Next PluginSession::Answer(bool draw) {
  const bool agree = draw && m_Plan.end == EndMode::Draw && m_Game.Plies() == m_Plan.game->moves.size();
  (draw ? m_Game.DrawAsked() : m_Game.RepentAsked()) = false;
  const std::uint32_t message = draw ? MSG_DRAW_ANSWER : MSG_REPENT_ANSWER;
  const std::size_t before = m_Table.SentCount(message);
  const char* dialog = draw ? "dlgAskDraw" : "dlgAskRepent";
  if (!m_Table.ClickButton(dialog, agree ? "AgreeDraw" : "DisagreeDraw") || !m_Table.ExpectSent(message, before))
    return Fail(std::string("the client sent no answer to the ") + (draw ? "draw offer" : "take-back request") +
                " at ply " + Ply()),
           Next::Done;
  return Next::Acted;
}

// The game is over: the result dialog (its picture), the record saved through it and read back.
PluginSession::Next PluginSession::Finish() {
  m_Finished = true;
  const int type = m_Game.ResultType();
  if (type < 1 || type > 3) return Next::Done;  // dissolved or left: a box, and the table closes
  if (m_Shots.Enabled()) Picture(m_Shots.Path("result"));
  std::string path = m_Plan.recordFile;
  if (path.empty()) path = m_Table.Sim().RunFolder() + "/record.mxq";
  std::error_code ec;
  path = fs::absolute(path, ec).string();
  fs::remove(path, ec);
  const std::string answer = platform::files::ToWindowsName(path);
  auto previous = platform::ui::SetFileDialogResponder(
      [answer](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(answer); });
  // The dialog opens once the result animation has run; a click that came early is repeated.
  bool clicked = true;
  for (int attempt = 0; clicked && attempt < 4 && !fs::exists(path, ec); ++attempt) {
    clicked = m_Table.ClickButton(ResultDialog(type), "SaveResult");
    for (int i = 0; clicked && i < 10 && !fs::exists(path, ec); ++i) clicked = m_Table.Frame();
  }
  platform::ui::SetFileDialogResponder(std::move(previous));
  if (!clicked) return Fail("the result dialog's SaveResult could not be clicked"), Next::Done;
  if (const std::string& t = m_Plan.tamperRecord; !t.empty() && fs::exists(path, ec)) {
    const size_t dot = t.find('.'), equals = t.find('=');
    WritePrivateProfileStringA(t.substr(0, dot).c_str(), t.substr(dot + 1, equals - dot - 1).c_str(),
                               t.substr(equals + 1).c_str(), answer.c_str());
  }
  if (std::string why = CheckKv2Record(path, m_Game.Cells(), type); !why.empty()) return Fail(why), Next::Done;
  return Next::Done;
}

PluginSession::Next PluginSession::Decide() {
  if (m_Game.GameOver()) return m_Finished ? Next::Done : Finish();
  if (!m_Game.IsPlayer()) return Next::Wait;
  if (m_Game.DrawAsked()) return Answer(true);
  if (m_Game.RepentAsked()) return Answer(false);
  if (m_Game.DrawRefusals() > m_RefusalsSeen) {
    m_RefusalsSeen = m_Game.DrawRefusals();
    if (m_Ended) return Fail("the draw offer was refused at ply " + Ply()), Next::Done;
    m_Table.ClickButton("dlgDisagreeDraw", "OK2");
    return Next::Acted;
  }
  if (m_Game.Undos() > 0) return Fail("a take-back nobody asked for at ply " + Ply()), Next::Done;
  if (!m_Game.OwnTurn() || m_MovedAt == m_Game.Plies()) return Next::Wait;
  const std::size_t ply = m_Game.Plies();
  if (ply < m_Plan.game->moves.size()) return Move(m_Plan.game->moves[ply]);
  return m_Ended ? Next::Wait : End();
}

SeatReport PluginSession::Run() {
  std::string why;
  if (!m_Table.Open(&why)) {
    Fail(why);
  } else if (m_Game.IsPlayer() && !m_Table.Sim().RequestStart()) {
    Fail("the hall could not ask to start");
  } else {
    for (;;) {
      if (!m_Table.Settle(&why, [this] { Pictures(); })) {
        if (!why.empty()) Fail(why + " at ply " + Ply());
        break;
      }
      Pictures();
      const Next next = Decide();
      if (next == Next::Done) break;
      if (next == Next::Acted) continue;
      const auto wait = m_Table.AwaitServer(&why);
      if (wait == Kv2TableDriver::Wait::Hung) {
        Fail("seat hung: nothing from the server for " + std::to_string(m_Table.WaitedMs()) + " ms at ply " + Ply());
        break;
      }
      if (wait == Kv2TableDriver::Wait::Interrupted) {
        Fail(why);
        break;
      }
      if (wait == Kv2TableDriver::Wait::Refused) break;
    }
  }
  m_Game.Report().frames = m_Table.Frames();
  m_Table.Close();
  return m_Game.Report();
}

}  // namespace

SeatReport Kv2PluginSeat::Play(table::ClientLink& link, const SeatPlan& plan) { return PluginSession(link, plan).Run(); }

}  // namespace dravo_table
