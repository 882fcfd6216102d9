// A kv2 seat's connection lent to the host's hall link for as long as the seat plays. With
// pictures, the packets after one that makes a pictured ply wait until the seat has taken
// that picture, so it shows that ply: the other side (two robots, for a watcher) does not
// wait for it. The plies are counted with the seat's own game reader.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "hosts/table/transport/connection.h"
#include "tools/dravo-table/frame_plan.h"
#include "tools/dravo-table/kv2_game_follower.h"

namespace dravo_table {

class Kv2HeldLink final : public table::ClientLink {
 public:
  Kv2HeldLink(table::ClientLink& link, const SeatPlan& plan) : m_Link(link), m_Shots(plan), m_Counter(plan) {}

  bool Send(std::span<const std::uint8_t> frame) override { return m_Link.Send(frame); }
  // While held, a timeout (the hall link asks again, and sees a close in between).
  Status Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) override;
  void Close() override { m_Link.Close(); }

  // The seat has pictured (or passed over) every ply up to `ply`.
  void Looked(std::size_t ply);

 private:
  bool Held() const;  // with m_Mutex

  table::ClientLink& m_Link;
  FramePlan m_Shots;
  Kv2GameFollower m_Counter;  // read on the hall link's thread only
  mutable std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::size_t m_Plies = 0;        // plies the packets passed on have made
  std::size_t m_LookedUpTo = 0;   // the seat has looked at every ply up to here
  std::size_t m_CheckedUpTo = 0;  // the plies the hold has let go
};

}  // namespace dravo_table
