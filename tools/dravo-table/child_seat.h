// The child process of a default run: `dravo-table seat ...` for the other seat (kv2 keeps
// module-wide state, so one client per process). Started with posix_spawn, watched and ended
// by its pid; its CPU time is read when it is reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace dravo_table {

class ChildSeat {
 public:
  ChildSeat() = default;
  ~ChildSeat();  // a child still running is killed and reaped
  ChildSeat(const ChildSeat&) = delete;
  ChildSeat& operator=(const ChildSeat&) = delete;

  // Runs this program again with `args`.
  bool Spawn(const std::vector<std::string>& args, std::string* error);
  pid_t Pid() const { return m_Pid; }

  struct Exit {
    bool reaped = false;
    int code = -1;    // when it exited
    int signal = 0;   // when a signal ended it
    bool killedByUs = false;
    double cpuSeconds = 0;
    std::string Describe() const;  // "exited with 1", "killed by signal 9"
  };
  // The child's end when it has ended (without waiting).
  bool Poll();
  const Exit& Status() const { return m_Exit; }
  // Waits up to `grace` for the child to end, then ends it by its pid (SIGTERM, a second
  // later SIGKILL) and reaps it.
  const Exit& Finish(std::chrono::milliseconds grace);
  void Kill();  // SIGKILL now; reaped by Poll or Finish

 private:
  bool Reap(bool wait);
  pid_t m_Pid = -1;
  Exit m_Exit;
};

}  // namespace dravo_table
