/*
 * Settles in the constructor which plies get a picture and under which seat's prefix, so that the
 * path functions only join strings.
 */
#include "tools/dravo-table/frame_plan.h"

#include <cstdio>

namespace dravo_table {

FramePlan::FramePlan(const SeatPlan& plan) : m_Dir(plan.framesDir) {
  m_Seat = plan.role == table::Role::Red ? "red" : plan.role == table::Role::Black ? "black" : "watch";
  if (!plan.framePlies.empty()) {
    m_Plies.insert(plan.framePlies.begin(), plan.framePlies.end());
  } else if (plan.game != nullptr) {
    const int last = static_cast<int>(plan.game->moves.size());
    // A game of 25 moves gives 10, 20 and 25; one of 20 gives 10 and 20.
    for (int ply = 10; ply < last; ply += 10) m_Plies.insert(ply);
    m_Plies.insert(last);
  }
}

std::string FramePlan::Path(const std::string& what) const { return m_Dir + "/" + m_Seat + "-" + what + ".png"; }

std::string FramePlan::PlyPath(int ply) const {
  char name[32];
  std::snprintf(name, sizeof name, "ply-%03d", ply);
  return Path(name);
}

}  // namespace dravo_table
