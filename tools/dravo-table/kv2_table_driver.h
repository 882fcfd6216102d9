// The kv2 plug-in at one seat: kerrowv2-sim with libdravo-kv2.so on the seat's connection to
// the table server, driven as a player's hands would: virtual time moves frame by frame only
// while the table has work (the simulator's idle signal), the server is waited for in real
// time under the watchdog, clicks land on board points and skinned buttons, and what the
// client sends back is checked within a few frames. Every packet the server sent goes to the
// caller's reader (the game follower) as it comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/kerrowv2/server/table_hall_link.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "tools/dravo-table/seat.h"

namespace dravo_table {

// The plug-in the seats load: DRAVO_KV2_PLUGIN, else libdravo-kv2.so beside this program's
// build (../lib). Empty when there is none.
std::string Kv2PluginPath();

class Kv2HeldLink;

class Kv2TableDriver {
 public:
  using Reader = std::function<bool(const std::vector<std::uint8_t>& packet)>;
  Kv2TableDriver(table::ClientLink& link, const SeatPlan& plan, Reader reader);
  ~Kv2TableDriver();

  // Loads the plug-in, logs in, waits for the seat and opens the table's window.
  bool Open(std::string* why);
  void Close();
  kerrowv2::sim::HostSimulator& Sim() { return *m_Sim; }
  const kerrowv2::sim::HostSimulator& Sim() const { return *m_Sim; }
  bool Board3D() const { return m_Board3D; }

  // One frame of virtual time; the new packets go to the reader. False when it refused one.
  bool Frame();
  // The packets come so far go to the reader (live play reads them as they come).
  bool Read() { return Feed(); }
  // Frames until the table is idle, `eachFrame` called before each. False when the reader
  // refused a packet, or the table is still busy after a long while (`why` says which).
  bool Settle(std::string* why, const std::function<void()>& eachFrame = {});
  enum class Wait { Packet, Hung, Interrupted, Refused };
  // Real time until a packet comes from the server (read at once), the watchdog runs out or
  // the plan's interrupt fires (`why` gets its reason).
  Wait AwaitServer(std::string* why);

  // Clicks (each runs its frames); false when the window or the button is missing.
  bool ClickPoint(int row, int column, int ownSide);
  bool ClickButton(const std::string& window, const std::string& control);
  // Frames (a few at most) until the client has sent game message `subType` more than
  // `before` times; false when it has not.
  bool ExpectSent(std::uint32_t subType, std::size_t before);
  std::size_t SentCount(std::uint32_t subType) const;
  // The payload of the last game message `subType` the client sent.
  std::vector<std::uint8_t> LastSent(std::uint32_t subType) const;

  // With pictures: the seat has pictured (or passed over) every ply up to `ply`, and the
  // packets held after a pictured ply go on.
  void Looked(std::size_t ply);
  // The game window as a PNG at `path`; the path, or "" when it could not be written.
  std::string Picture(const std::string& path);
  std::uint64_t Frames() const { return m_Frames; }
  std::uint64_t WaitedMs() const { return m_LastWaitMs; }

 private:
  bool Feed();

  table::ClientLink& m_Link;
  const SeatPlan& m_Plan;
  Reader m_Reader;
  Kv2HeldLink* m_Held = nullptr;  // owned by the hall link
  std::unique_ptr<kerrowv2::server::TableHallLink> m_HallLink;
  std::unique_ptr<kerrowv2::sim::HostSimulator> m_Sim;
  bool m_Board3D = false;
  std::size_t m_Fed = 0;
  std::uint64_t m_Frames = 0;
  std::uint64_t m_LastWaitMs = 0;
};

}  // namespace dravo_table
