/*
 * Runs the plug-in in the host simulator for one seat and passes what the server sends to the
 * caller's reader. Open builds the chain of held link, hall link and simulator, and Close takes it
 * down again; the clicking, waiting and counting calls in between need an open simulator. Settle
 * and Frame move the table's own time, while AwaitServer waits by the real clock without advancing
 * a frame. Both ways end in Feed, which keeps the count of packets already read, so that a packet
 * reaches the reader once and in order.
 */
#include "tools/dravo-table/kv2_table_driver.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"
#include "tools/dravo-table/kv2_held_link.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Virtual milliseconds per frame. The limit of 20000 ms below comes to 20000 / 40 = 500 frames.
constexpr std::uint64_t kFrameMs = 40;
// A table busy for longer than this (virtual time) has come to no rest: the longest work is a
// result (1.5 s, then its animation) and a few seconds more.
constexpr std::uint64_t kMaxBusyFrames = 20000 / kFrameMs;
// What the client sends in answer to a click comes within this many frames.
constexpr int kAnswerFrames = 5;

}  // namespace

std::string Kv2PluginPath() {
  // A path from the environment is returned without a look at the disk, so a wrong one shows up
  // when the plug-in is loaded. An empty variable counts as unset.
  if (const char* path = std::getenv("DRAVO_KV2_PLUGIN"); path != nullptr && *path != '\0') return path;
  char self[4096] = {};
  // readlink writes no end mark, so the length it returns sets the size of the string.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // Two steps up from the program and into lib: /x/bin/dravo-table gives /x/lib/libdravo-kv2.so.
  const fs::path plugin = fs::path(std::string(self, static_cast<size_t>(n))).parent_path().parent_path() / "lib" /
                          "libdravo-kv2.so";
  std::error_code ec;
  return fs::is_regular_file(plugin, ec) ? plugin.string() : std::string();
}

Kv2TableDriver::Kv2TableDriver(table::ClientLink& link, const SeatPlan& plan, Reader reader)
    : m_Link(link), m_Plan(plan), m_Reader(std::move(reader)) {}

Kv2TableDriver::~Kv2TableDriver() { Close(); }

bool Kv2TableDriver::Open(std::string* why) {
  auto fail = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };
  kerrowv2::sim::SimConfig config;
  config.plugin = Kv2PluginPath();
  if (config.plugin.empty()) return fail("the kv2 plug-in (libdravo-kv2.so) was not found");
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  if (config.skin.empty()) return fail("the kv2 skin (build/<preset>/skins/kv2) was not found");
  auto held = std::make_unique<Kv2HeldLink>(m_Link, m_Plan);
  // The bare pointer is taken before the hall link becomes the owner, because Looked still has to
  // reach the held link afterwards.
  m_Held = held.get();
  m_HallLink = std::make_unique<hall::TableHallLink>(std::move(held));
  config.link = m_HallLink.get();
  const int chair = m_Plan.role == table::Role::Red ? 0 : m_Plan.role == table::Role::Black ? 1 : -1;
  config.login = {platform::text::Utf8ToGbk(m_Plan.name), m_Plan.userId, m_Plan.table, chair};
  config.loginTimeoutMs = static_cast<unsigned>(m_Plan.watchdog.count());
  // Live play runs in real time; otherwise the table's clock moves when this driver advances it.
  config.virtualTime = !m_Plan.live;
  m_Sim = std::make_unique<kerrowv2::sim::HostSimulator>(config);
  if (m_Plan.onFrame) m_Sim->SetAdvanceObserver(m_Plan.onFrame);
  const auto loading = std::chrono::steady_clock::now();
  if (!m_Sim->Load()) {
    // A failed load that used up the whole watchdog time is reported as a silent server, a quicker
    // one with the simulator's own error.
    if (std::chrono::steady_clock::now() - loading >= m_Plan.watchdog)
      return fail("seat hung: no answer to the login for " + std::to_string(m_Plan.watchdog.count()) + " ms");
    return fail("the plug-in did not load: " + m_Sim->Error());
  }
  // The board view the client takes from its settings file when it lays the table out.
  const std::string setup = platform::files::ToWindowsName(m_Sim->RunFolder()) + "\\Skin\\Dravo\\Setup.ini";
  // Board 0 leaves the setting alone, 1 writes "0" for flat and 2 writes "1" for 3D. It has to be
  // written before the table's window opens below.
  if (m_Plan.board != 0) WritePrivateProfileStringA("GAMESETUP", "ENABLE3DBOARD", m_Plan.board == 2 ? "1" : "0", setup.c_str());
  // Read back and not taken from the plan, since with board 0 the file decides. ClickPoint needs
  // the view in use to hit the right spot.
  m_Board3D = GetPrivateProfileIntA("GAMESETUP", "ENABLE3DBOARD", 1, setup.c_str()) != 0;
  if (!m_Sim->WaitUntilAtTable(m_Plan.watchdog))
    return fail("seat hung: the server did not seat " + m_Plan.name + " within " +
                std::to_string(m_Plan.watchdog.count()) + " ms");
  if (m_Sim->RequestSetupGame() == 0 || m_Sim->GameWindow() == nullptr) return fail("the table's window did not open");
  // Packets that came during login and seating are read here, so the follower misses none of them.
  return Feed() || fail("a packet before the game was refused");
}

void Kv2TableDriver::Close() {
  // The simulator holds a bare pointer to the hall link, so it goes first. The held link dies with
  // the hall link, which is why its pointer is cleared. A second call finds nothing left to do, so
  // the destructor may follow an explicit Close.
  if (m_Sim) m_Sim->Unload();
  m_Sim.reset();
  m_HallLink.reset();
  m_Held = nullptr;
}

void Kv2TableDriver::Looked(std::size_t ply) {
  if (m_Held != nullptr) m_Held->Looked(ply);
}

bool Kv2TableDriver::Feed() {
  const auto fresh = m_Sim->Received(m_Fed);
  for (const auto& packet : fresh) {
    // Counted before the reader sees it, so a refused packet is not offered again on the next
    // call.
    ++m_Fed;
    if (!m_Reader(packet)) return false;
  }
  return true;
}

bool Kv2TableDriver::Frame() {
  m_Sim->Advance(kFrameMs);
  ++m_Frames;
  return Feed();
}

// Idle is tested before a frame is run, so a table at rest costs no virtual time. When the reader
// refuses a packet, `why` is left untouched; it is filled when the frames run out.
bool Kv2TableDriver::Settle(std::string* why, const std::function<void()>& eachFrame) {
  for (std::uint64_t i = 0; i < kMaxBusyFrames; ++i) {
    // Packets handed to the GUI thread are served before time moves on.
    m_Sim->ServeUntil([this] { return m_Sim->PacketsHandled() == m_Sim->PacketsReceived(); }, 1000ms);
    if (!Feed()) return false;
    if (eachFrame) eachFrame();
    if (m_Sim->Idle()) return true;
    if (!Frame()) return false;
  }
  if (why != nullptr) *why = "the table did not come to rest in " + std::to_string(kMaxBusyFrames) + " frames";
  return false;
}

Kv2TableDriver::Wait Kv2TableDriver::AwaitServer(std::string* why) {
  const auto slice = 100ms;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Compared with the packets already read, so one that arrived before this call ends the wait
    // at once.
    if (m_Sim->ServeUntil([&] { return m_Sim->PacketsReceived() > m_Fed; }, slice))
      return Feed() ? Wait::Packet : Wait::Refused;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    m_LastWaitMs = static_cast<std::uint64_t>(waited.count());
    if (m_Plan.interrupt)
      if (std::string reason = m_Plan.interrupt(); !reason.empty()) {
        if (why != nullptr) *why = reason;
        return Wait::Interrupted;
      }
    if (waited >= m_Plan.watchdog) return Wait::Hung;
  }
}

bool Kv2TableDriver::ClickPoint(int row, int column, int ownSide) {
  const bool clicked = m_Sim->ClickBoardPoint(row, column, ownSide, m_Board3D);
  // A click does not pass through Frame, so its two frames are added to the count here.
  m_Frames += 2;
  return clicked && Feed();
}

bool Kv2TableDriver::ClickButton(const std::string& window, const std::string& control) {
  const bool clicked = m_Sim->ClickButton(window, control);
  m_Frames += 2;
  return clicked && Feed();
}

// Counts over the whole session. A caller therefore takes the count before its click and passes it
// to ExpectSent, which looks for a higher one.
std::size_t Kv2TableDriver::SentCount(std::uint32_t subType) const {
  std::size_t count = 0;
  for (const auto& packet : m_Sim->SentOfType(hall::kGameLogic)) {
    hall::GameLogic logic;
    if (hall::Decode(packet, logic) && logic.subType == subType) ++count;
  }
  return count;
}

// Empty when no such message was sent, but also when the last one had no payload.
std::vector<std::uint8_t> Kv2TableDriver::LastSent(std::uint32_t subType) const {
  std::vector<std::uint8_t> last;
  for (const auto& packet : m_Sim->SentOfType(hall::kGameLogic)) {
    hall::GameLogic logic;
    if (hall::Decode(packet, logic) && logic.subType == subType) last = logic.payload;
  }
  return last;
}

bool Kv2TableDriver::ExpectSent(std::uint32_t subType, std::size_t before) {
  // The count is checked before each frame, so a message sent during the click itself needs no
  // further frame. The wait is at most 5 frames, or 200 ms of virtual time.
  for (int i = 0; i < kAnswerFrames && SentCount(subType) <= before; ++i)
    if (!Frame()) return false;
  return SentCount(subType) > before;
}

std::string Kv2TableDriver::Picture(const std::string& path) {
  if (!m_Sim || path.empty()) return {};
  std::error_code ec;
  // An error here is not looked at, because a missing folder makes the save below fail, and that
  // returns the empty string.
  fs::create_directories(fs::path(path).parent_path(), ec);
  return m_Sim->SaveGameWindowPng(path) ? path : std::string();
}

}  // namespace dravo_table
