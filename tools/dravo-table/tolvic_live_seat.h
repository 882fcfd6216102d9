// The tolvic seat for a person (`--live`): dravo-tolvic in the simulated Tolvic host on the
// seat's connection, on the real clock, its table shown in a real SDL2 window (platform/live),
// and each dialog it opens in a window of its own while it is open; the person's mouse and
// keys become the window messages. Message boxes are printed and take their default answer;
// the save file dialog answers `recordFile` (default ./dravo-tolvic-record.rqm), the export
// the same name with ".txt", the load dialog the record saved last. The seat follows the
// plies it hears and sends until the person closes the window and the client lets them leave;
// a record saved then must read back as the last game.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hosts/tolvic/simulator/server_link.h"
#include "hosts/tolvic/simulator/tolvic_table.h"
#include "hosts/tolvic/wire/link_frames.h"
#include "platform/ui/modal_hooks.h"
#include "tolvic/board/board_core.h"
#include "tools/dravo-table/seat.h"
#include "tools/dravo-table/tolvic_host_folder.h"

namespace platform::live {
class LiveWindow;
}

namespace dravo_table {

class TolvicLiveTable {
 public:
  TolvicLiveTable(table::ClientLink& link, const SeatPlan& plan);
  ~TolvicLiveTable();
  TolvicLiveTable(const TolvicLiveTable&) = delete;
  TolvicLiveTable& operator=(const TolvicLiveTable&) = delete;

  // Loads the client, opens the table and its live window, says hello to the server.
  bool Open(std::string* why);
  // The person's input in, the server's messages and the window's handled, the picture shown.
  // False once the person has left the table (or the server is gone).
  bool Step();
  void Close();

  platform::live::LiveWindow* Window() { return m_Live.get(); }
  tolvic::sim::TolvicTable& Table() { return m_Table; }
  SeatReport& Report() { return m_Report; }
  const std::string& RecordPath() const { return m_Record; }
  bool OwnTurn() const;
  bool Playing() const { return m_Playing; }

 private:
  void Noted(const tolvic::wire::Down& d);
  void Sent(bool link, int command, const std::vector<uint8_t>& bytes);
  void AddPly(const table::Move& move, table::Side side);
  void TakeBack(size_t plies);
  void Present();
  void OnModal(HWND modal, bool started);

  const SeatPlan& m_Plan;
  table::ClientLink& m_Link;
  SeatReport m_Report;
  TolvicHostFolder m_Folder;
  tolvic::sim::TolvicTable m_Table;
  std::unique_ptr<tolvic::sim::ServerLink> m_Server;
  std::unique_ptr<platform::live::LiveWindow> m_Live;
  std::map<HWND, std::unique_ptr<platform::live::LiveWindow>> m_Dialogs;
  std::unique_ptr<platform::ui::ScopedModalLoopObserver> m_Observer;
  std::unique_ptr<platform::ui::ScopedModalIdleHook> m_Idle;
  tolvic::CBoardCore m_Shadow;  // the game as the seat's board shows it, for the notation
  tolvic::wire::LinkFrameReader m_Up;
  std::string m_Record;
  int m_OwnSide = 0;
  bool m_Watching = false;
  bool m_Playing = false;  // a game's state came and its result has not
  size_t m_Leavings = 0;
  bool m_Open = false;
};

class TolvicLiveSeat final : public Seat {
 public:
  std::string_view Name() const override { return "tolvic, live"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;
};

}  // namespace dravo_table
