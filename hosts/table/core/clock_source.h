// Where the table's clocks get their time. Live: the steady clock, and a move costs the time
// it took. Headless: a manual clock that only tests and runners move (it drives time-outs),
// and every ply costs one fixed think time, so clocks and records are the same on every run.
#pragma once

#include <cstdint>

namespace table {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual std::int64_t NowMs() = 0;  // monotonic
  // What a move that took `measuredMs` costs its side.
  virtual std::int64_t MoveCost(std::int64_t measuredMs) = 0;
};

class SteadyClockSource final : public ClockSource {
 public:
  std::int64_t NowMs() override;
  std::int64_t MoveCost(std::int64_t measuredMs) override { return measuredMs; }
};

class FixedThinkClockSource final : public ClockSource {
 public:
  explicit FixedThinkClockSource(std::int64_t thinkMs) : m_ThinkMs(thinkMs) {}
  std::int64_t NowMs() override { return m_NowMs; }
  std::int64_t MoveCost(std::int64_t) override { return m_ThinkMs; }
  void Advance(std::int64_t ms) { m_NowMs += ms; }
  std::int64_t ThinkMs() const { return m_ThinkMs; }

 private:
  std::int64_t m_ThinkMs;
  std::int64_t m_NowMs = 0;
};

}  // namespace table
