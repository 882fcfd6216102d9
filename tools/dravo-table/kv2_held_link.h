// A kv2 seat's connection lent to the host's hall link for as long as the seat plays. With
// pictures, the packets after one that makes a pictured ply wait until the seat has taken
// that picture (picture_hold.h); the plies are counted with the seat's own game reader.
#pragma once

#include <cstddef>

#include "hosts/table/transport/connection.h"
#include "tools/dravo-table/frame_plan.h"
#include "tools/dravo-table/kv2_game_follower.h"
#include "tools/dravo-table/picture_hold.h"

namespace dravo_table {

class Kv2HeldLink final : public table::ClientLink {
 public:
  Kv2HeldLink(table::ClientLink& link, const SeatPlan& plan)
      : m_Link(link), m_Shots(plan), m_Counter(plan),
        m_Hold([this](std::size_t ply) { return m_Shots.WantsPly(static_cast<int>(ply)); }) {}

  bool Send(std::span<const std::uint8_t> frame) override { return m_Link.Send(frame); }
  // While held, a timeout (the hall link asks again, and sees a close in between).
  Status Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) override;
  void Close() override { m_Link.Close(); }

  // The seat has pictured (or passed over) every ply up to `ply`.
  void Looked(std::size_t ply) { m_Hold.Looked(ply); }

 private:
  table::ClientLink& m_Link;
  FramePlan m_Shots;
  Kv2GameFollower m_Counter;  // on the hall link's thread only, as m_Plies
  std::size_t m_Plies = 0;    // plies the packets passed on have made
  PictureHold m_Hold;
};

}  // namespace dravo_table
