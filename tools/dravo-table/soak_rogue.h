// The soak's rogue connection: every quarter of a second it connects to the table server over
// TCP and sends one bad thing (a length far over the maximum, one just over it, a body of junk
// where a login should be, a frame cut off inside its body, an empty frame), then closes.
// Each one is a log line; the server must drop that connection alone, with its own line.
#pragma once

#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

#include "hosts/table/core/log.h"

namespace dravo_table {

class SoakRogue {
 public:
  SoakRogue(std::uint16_t port, std::uint32_t seed, table::LogSink log);
  ~SoakRogue() { Stop(); }
  SoakRogue(const SoakRogue&) = delete;
  SoakRogue& operator=(const SoakRogue&) = delete;
  void Start();
  void Stop();
  int Connections() const { return m_Connections; }

 private:
  void Once();

  std::uint16_t m_Port;
  std::mt19937 m_Rng;
  table::LogSink m_Log;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Connections{0};
  std::thread m_Thread;
};

}  // namespace dravo_table
