// A seat's incoming frames held after a pictured ply until the seat has looked at it, so the
// picture of a ply shows that ply even when the other side (two robots, for a watcher) does
// not wait for it. Plies taken back, or of a new game, are not held again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace dravo_table {

class PictureHold {
 public:
  explicit PictureHold(std::function<bool(std::size_t ply)> pictured) : m_Pictured(std::move(pictured)) {}

  // The frames passed on so far make `plies`: waits while a pictured one of them has not been
  // looked at, at most `limit`. True when nothing holds the next frame any more.
  bool WaitFor(std::size_t plies, std::chrono::milliseconds limit);
  // The seat has looked at (pictured or passed over) every ply up to `ply`.
  void Looked(std::size_t ply);
  // Nothing is held from now on.
  void Stop();

 private:
  bool Held(std::size_t plies) const;  // with m_Mutex

  std::function<bool(std::size_t)> m_Pictured;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::size_t m_LookedUpTo = 0;
  std::size_t m_CheckedUpTo = 0;  // the plies already let go
  bool m_Stopped = false;
};

}  // namespace dravo_table
