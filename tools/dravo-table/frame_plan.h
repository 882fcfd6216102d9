// Which pictures of its game window a seat writes (`--frames DIR`): the opening, the chosen
// plies (`--frame-plies`, else every tenth and the last) and the result; and where, named by
// the seat ("red-opening.png", "black-ply-010.png", "watch-result.png").
#pragma once

#include <set>
#include <string>

#include "tools/dravo-table/seat.h"

namespace dravo_table {

class FramePlan {
 public:
  explicit FramePlan(const SeatPlan& plan);
  bool Enabled() const { return !m_Dir.empty(); }
  bool WantsPly(int ply) const { return Enabled() && m_Plies.count(ply) > 0; }
  // The file for a picture called `what` ("opening", "result", "failure"), or of a ply.
  std::string Path(const std::string& what) const;
  std::string PlyPath(int ply) const;

 private:
  std::string m_Dir;
  std::string m_Seat;
  std::set<int> m_Plies;
};

}  // namespace dravo_table
