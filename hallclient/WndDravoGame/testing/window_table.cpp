/*
 * Drives a game window inside a simulated host and reads back what it shows, plays and sends. The
 * constructor prepares the platform and a fresh art folder, loads the module, seats the players
 * and opens the window, in that order; a step that fails leaves Opened false. Server messages are
 * followed by Settle and window messages by a pump of the queue, so that posted work is done
 * before a test looks. Begin stores the red seat, which ClickSquare needs to turn the board.
 */
#include "hallclient/WndDravoGame/testing/window_table.h"

#include <cstdlib>

#include "engines/vantor/cv_wnd.h"
#include "engines/vantor/v_wnd_button.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "platform/audio/current_device.h"
#include "platform/audio/recording_device.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace hallclient::wnd::testing {

// Each host's simulator in a file of its own (their seams declare the same exports).
std::unique_ptr<kerrow25::sim::TableSim> MakeHallTable(const kerrow25::sim::TableOptions& o);
std::unique_ptr<kerrow25::sim::TableSim> MakePellumTable(const kerrow25::sim::TableOptions& o);

namespace {

// List box message numbers of the Win32 API; the trailing underscore keeps them apart from the
// usual macro names.
constexpr UINT LB_GETCOUNT_ = 0x018B;
constexpr UINT LB_GETTEXT_ = 0x0189;
constexpr UINT LB_GETTEXTLEN_ = 0x018A;
constexpr UINT LB_GETCURSEL_ = 0x0188;

}  // namespace

WindowTable::WindowTable(TableSetup setup) : m_Setup(std::move(setup)) {
  // A second table only notes the art folder in use, to put it back later; a reset here would take
  // the platform state away from the table already open.
  if (m_Setup.beside) {
    m_OtherBase = platform::files::BaseDirectory();
  } else {
    platform::testing::ResetThisThread(m_Setup.startMs);
  }
  char pattern[] = "/tmp/dravo-window-XXXXXX";
  // mkdtemp writes the real name over the X's, so the pattern must be a writable array. On failure
  // m_Sim stays null and m_Dir empty, so callers check Opened before using the table.
  if (!mkdtemp(pattern)) return;
  m_Dir = pattern;
  const bool hall = Hall();
  std::filesystem::copy(hall ? DRAVO_HALL_SKIN : DRAVO_PELLUM_SKIN, m_Dir, std::filesystem::copy_options::recursive);
  platform::files::SetBaseDirectory(m_Dir.string());
  // Sounds are stamped with virtual time, and whatever was recorded earlier is dropped.
  platform::audio::SetRecorderTimeSource([] { return platform::clock::NowMs(); });
  if (auto recorder = platform::audio::CurrentRecorder()) recorder->Clear();
  kerrow25::sim::TableOptions o;
  o.plugin = hall ? DRAVO_HALL_PLUGIN : DRAVO_PELLUM_PLUGIN;
  o.width = m_Setup.width;
  o.height = m_Setup.height;
  o.threaded = m_Setup.threaded;
  o.seat = m_Setup.seat;
  m_Sim = hall ? MakeHallTable(o) : MakePellumTable(o);
  // The host's order: the module exists, and hears who sits where, before the window.
  kerrow25::sim::TableSim& sim = *m_Sim;
  // The chain stops at the first step that fails, and the window is then not attempted.
  if (!(sim.Load() && sim.CreateCreator() && sim.CreateFrame() && sim.CreateServerClient() &&
        sim.CreateGameModule())) {
    return;
  }
  const std::string own = platform::text::Utf8ToGbk(m_Setup.ownName);
  const std::string other = platform::text::Utf8ToGbk(m_Setup.otherName);
  // For a watcher the two names belong to the players entered as 1 and 2, not to the watcher, who
  // is announced first by seat alone.
  if (m_Setup.watcher) {
    GameUserData a, b;
    a.SetUserName(own.c_str());
    b.SetUserName(other.c_str());
    sim.FromServer(kerrow25::HostSelf{m_Setup.seat, true});
    sim.FromServer(kerrow25::HostEnter{1, a});
    sim.FromServer(kerrow25::HostEnter{2, b});
    sim.Settle();
  } else {
    sim.SeatPlayers(own, other);
  }
  m_Opened = sim.CreateWindow() && sim.LoadRes();
}

WindowTable::~WindowTable() {
  // The simulator goes first, while its art folder and the platform it runs on still exist; the
  // folder is deleted last.
  m_Sim.reset();
  if (m_Setup.beside) {
    platform::files::SetBaseDirectory(m_OtherBase);
  } else {
    vantor::testing::EnableDrawLog(false);
    platform::testing::ResetThisThread();
  }
  if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir);
}

HWND WindowTable::Window() const { return m_Sim && m_Sim->Window() ? m_Sim->Window()->m_hWnd : nullptr; }

const Layout& WindowTable::L() const {
  // Both limits must be met: 1004 x 680 gets the normal layout, 800 x 600 the small one because of
  // its height.
  const bool normal = m_Setup.width >= 720 && m_Setup.height >= 640;
  return T().layout[normal ? kLayoutNormal : kLayoutSmall];
}

void WindowTable::Server(const std::vector<uint8_t>& message) {
  m_Sim->FromServer(message);
  m_Sim->Settle();
}

std::vector<uint8_t> WindowTable::Message(uint8_t sub) const {
  const ServerMessageInfo* info = F().FindServerMessage(sub);
  // An unknown `sub` gives a bare 4 bytes; the fields written by the methods below start at offset
  // 4 or later.
  const uint16_t size = info ? info->size : 4;
  return MessageWriter(F().mainType, sub, size).Data();
}

void WindowTable::Begin(uint8_t redSeat, uint32_t game, uint32_t step, uint32_t read) {
  m_RedSeat = redSeat;
  if (Hall()) {
    MessageWriter begin(F().mainType, DRAVO_MSG_GAMEBEGIN, 25);
    // In the message the step time comes before the game time, the reverse of the parameters: the
    // defaults put 180 at offset 5 and 600 at offset 9. The second message repeats the same values
    // under another type.
    begin.U8(4, redSeat).U32(5, step).U32(9, game).U32(13, read);
    Server(begin.Data());
    MessageWriter real(F().mainType, DRAVO_MSG_S_GAMEBEGINREAL, 21);
    real.U8(4, redSeat).U32(5, step).U32(9, game).U32(13, read);
    Server(real.Data());
  } else {
    MessageWriter begin(F().mainType, DRAVO_MSG_GAMEBEGIN, 17);
    // This build's message carries the seat that is not red, so red on 1 sends 2. `read` has no
    // place in it and is ignored.
    begin.U8(4, static_cast<uint8_t>(redSeat == 1 ? 2 : 1)).U32(5, step).U32(9, game);
    Server(begin.Data());
  }
}

void WindowTable::Relay(int fromX, int fromY, int toX, int toY, bool check) {
  // The check flag is the last of the 18 bytes; the 9-byte form ends with the target row, so
  // `check` has no effect there.
  MessageWriter m(F().mainType, DRAVO_MSG_USER_PLAYCHESS, Hall() ? 18 : 9);
  m.U8(5, static_cast<uint8_t>(fromX)).U8(6, static_cast<uint8_t>(fromY));
  m.U8(7, static_cast<uint8_t>(toX)).U8(8, static_cast<uint8_t>(toY));
  if (Hall()) m.U8(17, check ? 1 : 0);
  Server(m.Data());
}

void WindowTable::GameEnd(uint8_t param, uint8_t kind, uint32_t value1, uint32_t value2) {
  MessageWriter m(F().mainType, DRAVO_MSG_GAMEEND, 14);
  m.U8(4, param).U8(5, kind).U32(6, value1).U32(10, value2);
  Server(m.Data());
}

void WindowTable::HostCode(uint32_t code) {
  m_Sim->FromServer(kerrow25::HostCode{code, 0});
  m_Sim->Settle();
}

CPoint WindowTable::CellCentre(int c, int r) const {
  const Layout& l = L();
  // Half a step is added to reach the middle. With an origin of 20 and a step of 57, column 2
  // gives 20 + 114 + 28 = 162.
  return CPoint(l.origin.x + c * l.step.x + l.step.x / 2, l.origin.y + r * l.step.y + l.step.y / 2);
}

void WindowTable::ClickCell(int c, int r) {
  const CPoint p = CellCentre(c, r);
  m_Sim->Click(p.x, p.y);
}

void WindowTable::ClickSquare(int x, int y) {
  // Black sees the board turned by half, so square (0, 0) lies in cell (8, 9). The red seat is the
  // one given to the last Begin, or 1 before any.
  const bool black = m_Setup.seat != m_RedSeat;
  ClickCell(black ? 8 - x : x, black ? 9 - y : y);
}

void WindowTable::Press(int buttonId) {
  ::SendMessageA(Window(), 0x41E, static_cast<WPARAM>(buttonId), 0);
  platform::win::PumpPending();
}

LRESULT WindowTable::Notify(uint32_t code, LPARAM lParam) {
  // The handler's own answer is kept before the pump runs further messages.
  const LRESULT r = ::SendMessageA(Window(), T().notifyMsg, code, lParam);
  platform::win::PumpPending();
  return r;
}

void WindowTable::Advance(uint64_t ms) { platform::clock::Advance(ms); }

VWndButton* WindowTable::Button(int id) const {
  if (!m_Sim || !m_Sim->Window()) return nullptr;
  for (VantorWnd* child : m_Sim->Window()->GetChildContainer().Children()) {
    // The window's children may be of other kinds, so the cast filters them before the id is
    // compared. The pointer belongs to the window and must not outlive it.
    auto* b = dynamic_cast<VWndButton*>(child);
    if (b && static_cast<int>(b->GetID()) == id) return b;
  }
  return nullptr;
}

bool WindowTable::Enabled(int id) const {
  const VWndButton* b = Button(id);
  return b && b->IsEnabled();
}

std::vector<std::string> WindowTable::ListRows() const {
  std::vector<std::string> rows;
  HWND list = ::GetDlgItem(Window(), T().listBoxId);
  if (!list) return rows;
  const int n = static_cast<int>(::SendMessageW(list, LB_GETCOUNT_, 0, 0));
  for (int i = 0; i < n; ++i) {
    const int len = static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN_, static_cast<WPARAM>(i), 0));
    if (Hall()) {
      // A failed length query is negative and counts as 0. The extra unit is for the terminator,
      // and the resize below drops it: a row of 5 units uses a buffer of 6.
      std::u16string text(static_cast<size_t>(std::max(len, 0)) + 1, u'\0');
      ::SendMessageW(list, LB_GETTEXT_, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::char_traits<char16_t>::length(text.c_str()));
      rows.push_back(platform::text::Utf16ToUtf8(text));
    } else {
      std::string text(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
      ::SendMessageA(list, LB_GETTEXT_, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::char_traits<char>::length(text.c_str()));
      rows.push_back(platform::text::GbkToUtf8(text));
    }
  }
  return rows;
}

int WindowTable::ListSelection() const {
  HWND list = ::GetDlgItem(Window(), T().listBoxId);
  // -2 means there is no list at all, distinct from the -1 a list box answers when nothing is
  // selected.
  return list ? static_cast<int>(::SendMessageW(list, LB_GETCURSEL_, 0, 0)) : -2;
}

RECT WindowTable::ListRect() const {
  RECT r{};
  HWND list = ::GetDlgItem(Window(), T().listBoxId);
  if (!list) return r;
  ::GetWindowRect(list, &r);
  // GetWindowRect gives screen coordinates, so each corner is converted to the client area;
  // without a list the rectangle stays all zero.
  POINT tl{r.left, r.top}, br{r.right, r.bottom};
  ::ScreenToClient(Window(), &tl);
  ::ScreenToClient(Window(), &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

std::vector<std::string> WindowTable::Sounds() const {
  std::vector<std::string> names;
  if (auto recorder = platform::audio::CurrentRecorder()) {
    for (const auto& e : recorder->Events()) {
      // Other kinds of event are skipped, and the folder is cut off so that names can be compared
      // whatever the temporary path is.
      if (e.kind == platform::audio::SoundEvent::Kind::Play) {
        names.push_back(std::filesystem::path(e.name).filename().string());
      }
    }
  }
  return names;
}

void WindowTable::ClearSounds() {
  if (auto recorder = platform::audio::CurrentRecorder()) recorder->Clear();
}

std::vector<std::vector<uint8_t>> WindowTable::Sent() const { return m_Sim->Sent(); }

std::vector<std::vector<uint8_t>> WindowTable::SentSince(size_t mark) const {
  auto all = Sent();
  // `mark` is an earlier SentCount: with a mark of 3 and 5 messages sent, the last 2 come back. A
  // mark at or past the end gives an empty list.
  if (mark >= all.size()) return {};
  return {all.begin() + static_cast<long>(mark), all.end()};
}

std::vector<vantor::testing::DrawRecord> WindowTable::DrawFrame() {
  vantor::testing::EnableDrawLog(true);
  m_Sim->Frame();
  // Taken while logging is still on. Logging is off afterwards, even if it was on before the call.
  auto log = vantor::testing::DrawLog();
  vantor::testing::EnableDrawLog(false);
  return log;
}

bool WindowTable::SavePng(const std::string& name, std::string* error) {
  const std::filesystem::path png = m_Dir / name;
  if (!m_Sim->Frame(png.string(), error)) return false;
  // The picture in m_Dir disappears with the table, so this copy is the one that lasts. The target
  // folder must exist, as copy_file throws on failure; a file of the same name is replaced.
  if (const char* keep = std::getenv("DRAVO_KEEP_FRAMES")) {  // for a person to look at
    std::filesystem::copy_file(png, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
  }
  return true;
}

std::vector<std::string> WindowTable::Chat() const {
  std::vector<std::string> lines;
  // Chat lines are held in GBK and converted here, so tests can compare them with UTF-8 literals.
  for (const auto& line : m_Sim->Users().Chat()) lines.push_back(platform::text::GbkToUtf8(line.text));
  return lines;
}

}  // namespace hallclient::wnd::testing
