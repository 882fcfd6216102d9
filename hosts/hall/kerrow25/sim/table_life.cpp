/*
 * Checks a table's order by comparing Step values: only the value right after m_At may be made,
 * and only m_At itself released. The checks log a refusal but never move m_At; the caller does
 * that with Made or Released once the work is done.
 */
#include "hosts/hall/kerrow25/sim/table_life.h"

namespace kerrow25::sim {

const char* StepName(Step step) {
  // Indexed by Step, so the order must match the enum.
  static const char* const names[] = {"nothing",     "the plug-in",    "the creator",
                                      "the frame",   "the server client", "the game module",
                                      "the window",  "the resources"};
  return names[static_cast<int>(step)];
}

bool TableLife::MayMake(Step step, std::vector<std::string>& log) const {
  if (static_cast<int>(step) == static_cast<int>(m_At) + 1) return true;
  log.push_back(std::string("refused: making ") + StepName(step) + " while the table has " +
                StepName(m_At) + " made last");
  return false;
}

bool TableLife::MayRelease(Step step, std::vector<std::string>& log) const {
  if (step == m_At && step != Step::None) return true;
  log.push_back(std::string("refused: releasing ") + StepName(step) + " while the table has " +
                StepName(m_At) + " made last");
  return false;
}

}  // namespace kerrow25::sim
