/*
 * Makes the thread that passes frames on wait until Looked or Stop wakes it, with one mutex over
 * the marks and the stop flag.
 */
#include "tools/dravo-table/picture_hold.h"

#include <algorithm>

namespace dravo_table {

bool PictureHold::Held(std::size_t plies) const {
  if (m_Stopped) return false;
  // With 5 plies let go and 7 made, only 6 and 7 are tested; after a take-back to 3 the range 4 to
  // 3 is empty.
  for (std::size_t p = std::min(m_CheckedUpTo, plies) + 1; p <= plies; ++p)
    if (p > m_LookedUpTo && m_Pictured(p)) return true;
  return false;
}

bool PictureHold::WaitFor(std::size_t plies, std::chrono::milliseconds limit) {
  std::unique_lock lock(m_Mutex);
  if (!m_Changed.wait_for(lock, limit, [this, plies] { return !Held(plies); })) return false;
  // Reached only on success: after a timeout the same plies are tested again.
  m_CheckedUpTo = plies;
  return true;
}

void PictureHold::Looked(std::size_t ply) {
  {
    std::lock_guard lock(m_Mutex);
    m_LookedUpTo = std::max(m_LookedUpTo, ply);
  }
  m_Changed.notify_all();
}

void PictureHold::Stop() {
  {
    std::lock_guard lock(m_Mutex);
    m_Stopped = true;
  }
  m_Changed.notify_all();
}

}  // namespace dravo_table
