// A table with the real game window of one build, for tests: the plug-in loaded with dlopen
// in its simulated host (deterministic: server messages handled on the test's thread), its
// art copied into a fresh folder, virtual time, both seats taken. What the window shows and
// sends is read from outside, as a player and the server see it: the buttons' states, the
// move list's rows, the sounds played, the draw log and the picture, the bytes sent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/vantor/vantor_testing.h"
#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/WndDravoGame/wnd_tables.h"
#include "hosts/hall/kerrow25/sim/table_sim.h"
#include "platform/clock/clock.h"

class VWndButton;

namespace hallclient::wnd::testing {

struct TableSetup {
  Build build = Build::Hall;
  int width = 1004, height = 680;
  uint8_t seat = 1;      // the own seat
  bool watcher = false;
  bool threaded = false;  // true: messages on the host's network thread
  std::string ownName = "me", otherName = "you";  // UTF-8
  uint64_t startMs = platform::clock::kDefaultStartMs;  // the virtual time it opens at
  // true: a second table beside one that is open (two tables of one player, one process):
  // the platform is not reset when it opens or closes, and the start time is the open one's.
  // It must close before the first.
  bool beside = false;
};

class WindowTable {
 public:
  explicit WindowTable(TableSetup setup);
  ~WindowTable();
  WindowTable(const WindowTable&) = delete;
  WindowTable& operator=(const WindowTable&) = delete;

  bool Opened() const { return m_Opened; }
  kerrow25::sim::TableSim& Sim() { return *m_Sim; }
  HWND Window() const;
  const Flavour& F() const { return FlavourOf(m_Setup.build); }
  const WndTables& T() const { return WndTablesOf(m_Setup.build); }
  bool Hall() const { return m_Setup.build == Build::Hall; }
  const std::filesystem::path& Dir() const { return m_Dir; }
  // The layout the client size picks.
  const Layout& L() const;

  // --- The server: a message handled (and whatever the window posted dispatched).
  void Server(const std::vector<uint8_t>& message);
  // A game begins with red on `redSeat`: dravo-hall's begin and settled rules (the rules
  // given), dravo-pellum's begin.
  void Begin(uint8_t redSeat = 1, uint32_t game = 600, uint32_t step = 180, uint32_t read = 15);
  // The opponent's move as the server relays it (dravo-hall: with the used times and the
  // check flag).
  void Relay(int fromX, int fromY, int toX, int toY, bool check = false);
  void GameEnd(uint8_t param, uint8_t kind, uint32_t value1 = 0, uint32_t value2 = 0);
  void HostCode(uint32_t code);
  std::vector<uint8_t> Message(uint8_t sub) const;  // a server message of the build's size, zeroed

  // --- The player.
  void ClickCell(int c, int r);
  // The square (x, y) of the board as this seat sees it (turned when it plays black).
  void ClickSquare(int x, int y);
  CPoint CellCentre(int c, int r) const;
  void Press(int buttonId);  // the button's command, as a click on it sends it
  LRESULT Notify(uint32_t code, LPARAM lParam = 0);  // a notification sent to the window
  void Advance(uint64_t ms);

  // --- What the window shows.
  VWndButton* Button(int id) const;
  bool Enabled(int id) const;
  std::vector<std::string> ListRows() const;  // UTF-8
  int ListSelection() const;
  RECT ListRect() const;  // in the window's client area
  std::vector<std::string> Sounds() const;  // file names played, in order
  void ClearSounds();
  std::vector<std::vector<uint8_t>> Sent() const;
  size_t SentCount() const { return Sent().size(); }
  std::vector<std::vector<uint8_t>> SentSince(size_t mark) const;
  std::vector<vantor::testing::DrawRecord> DrawFrame();  // one frame with the draw log on
  bool SavePng(const std::string& name, std::string* error = nullptr);  // into Dir() (and DRAVO_KEEP_FRAMES)
  std::vector<std::string> Chat() const;  // UTF-8

 private:
  TableSetup m_Setup;
  std::filesystem::path m_Dir;
  std::string m_OtherBase;  // a table beside another: the other's art folder, set back at the end
  std::unique_ptr<kerrow25::sim::TableSim> m_Sim;
  bool m_Opened = false;
  uint8_t m_RedSeat = 1;
};

}  // namespace hallclient::wnd::testing
