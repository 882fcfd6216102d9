// The order of a table's life as a Kerrow25 host drives it: each step is made after the one
// before it and released before it, in reverse. A step asked for out of that order is
// refused with a line that says what the table is at.
#pragma once

#include <string>
#include <vector>

namespace kerrow25::sim {

enum class Step { None, Plugin, Creator, Frame, ServerClient, GameModule, Window, Resources };

const char* StepName(Step step);

class TableLife {
 public:
  // True when `step` may be made now (the table is at the step before it).
  bool MayMake(Step step, std::vector<std::string>& log) const;
  // True when `step` may be released now (it is the last made).
  bool MayRelease(Step step, std::vector<std::string>& log) const;
  void Made(Step step) { m_At = step; }
  void Released(Step step) { m_At = static_cast<Step>(static_cast<int>(step) - 1); }
  Step At() const { return m_At; }
  bool Has(Step step) const { return static_cast<int>(m_At) >= static_cast<int>(step); }

 private:
  Step m_At = Step::None;
};

}  // namespace kerrow25::sim
