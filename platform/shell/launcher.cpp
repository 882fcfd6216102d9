/*
 * Starts child programs with posix_spawn, or only notes the request and pretends, and keeps what
 * is known of each as a shared process record. Launch makes the record and, when asked, wraps it
 * in two handles; waits, exit-code reads and terminations find the record again through a handle
 * and bring it up to date with Reap. A running child left without handles moves to an orphan list
 * that the next Launch sweeps, so its exit status is still collected. One mutex guards the mode,
 * the recordings and the shared records.
 */
#include "platform/shell/launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/win/kernel_object.h"

namespace platform::shell {
namespace {

// Windows callers know this value as STILL_ACTIVE. A Linux exit status has 8 bits, so a child that
// exits by itself cannot report 259.
constexpr DWORD kStillActive = 259;

struct Process {
  pid_t pid = 0;
  // No child stands behind `pid`, so it must not reach waitpid or kill.
  bool recorded = false;
  // Once set, `pid` is stale: the kernel may give the number to another process.
  bool ended = false;
  DWORD exitCode = kStillActive;
};

struct LauncherState {
  std::mutex mutex;
  LaunchMode mode = LaunchMode::kRecord;
  bool scriptedSuccess = true;
  std::vector<LaunchRequest> recorded;
  std::string urlOpener = "/usr/bin/xdg-open";
  std::vector<std::shared_ptr<Process>> orphans;  // running, every handle closed
  pid_t nextFakePid = 40000;
};

LauncherState& State() {
  static LauncherState state;
  return state;
}

// Collects the exit status without blocking (or blocking when `block`). Caller holds the lock
// unless `block`, where the process object is only touched by this thread's call.
void Reap(Process& p, bool block) {
  // Guards both cases in which the pid is not a child of ours to wait for.
  if (p.ended || p.recorded) return;
  int status = 0;
  pid_t r = waitpid(p.pid, &status, block ? 0 : WNOHANG);
  // With WNOHANG a running child gives 0, which matches neither branch and leaves the record
  // unchanged.
  if (r == p.pid) {
    p.ended = true;
    if (WIFEXITED(status)) {
      p.exitCode = static_cast<DWORD>(WEXITSTATUS(status));
    } else if (p.exitCode == kStillActive) {
      // A child ended by a signal has no exit status, so 1 takes its place.
      p.exitCode = 1;
    }
  } else if (r < 0 && errno == ECHILD) {
    // Nothing is left to wait for; without this a waiter would poll a process that can no longer
    // report its end.
    p.ended = true;
    if (p.exitCode == kStillActive) p.exitCode = 1;
  }
}

void ReapOrphans(LauncherState& s) {
  for (auto it = s.orphans.begin(); it != s.orphans.end();) {
    Reap(**it, false);
    it = (*it)->ended ? s.orphans.erase(it) : it + 1;
  }
}

// A process handle: a kernel object, so CloseHandle and WaitForSingleObject serve it like
// any other handle. Waiting polls the child's status (the wait runs in short slices).
struct ProcessHandle : platform::win::Waitable {
  explicit ProcessHandle(std::shared_ptr<Process> p) : process(std::move(p)) {}
  bool SignalledLocked() const override;
  void OnClose() override;
  std::shared_ptr<Process> process;
};

bool ProcessHandle::SignalledLocked() const {
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Reap(*process, false);
  return process->ended;
}

// The last handle closed on a running child: keep it to be reaped later.
void ProcessHandle::OnClose() {
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Reap(*process, false);
  // The two handles from one Launch share the record, so closing the first sees a count of at
  // least 2 and does nothing; only the last one hands the child over.
  if (!process->ended && !process->recorded && process.use_count() == 1) {
    s.orphans.push_back(process);
  }
}

std::shared_ptr<ProcessHandle> Find(HANDLE h) { return platform::win::LookupAs<ProcessHandle>(h); }

HANDLE NewHandle(const std::shared_ptr<Process>& p) {
  return platform::win::AddHandle(std::make_shared<ProcessHandle>(p));
}

bool Spawn(const LaunchRequest& r, pid_t& pid) {
  std::vector<char*> argv;
  // The pointers borrow the request's strings, so `r` must stay unchanged until posix_spawn
  // returns.
  for (const auto& a : r.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : r.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Takes effect in the child only; this process keeps its own current directory.
  if (!r.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, r.directory.c_str());
  // posix_spawn returns the error number itself, which is why `rc` and not errno is examined
  // below.
  int rc = posix_spawn(&pid, r.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    DRAVO_WARN("shell", "could not start \"%s\": %s", r.program.c_str(), std::strerror(rc));
    SetLastError(rc == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace

void SetLaunchMode(LaunchMode mode) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().mode = mode;
}

LaunchMode GetLaunchMode() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().mode;
}

std::vector<LaunchRequest> RecordedLaunches() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().recorded;
}

void ClearRecordedLaunches() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().recorded.clear();
  State().scriptedSuccess = true;
}

void SetScriptedLaunchResult(bool succeed) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().scriptedSuccess = succeed;
}

bool EndRecordedProcess(HANDLE process, DWORD exitCode) {
  auto h = Find(process);
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!h || !h->process->recorded || h->process->ended) return false;
  h->process->ended = true;
  h->process->exitCode = exitCode;
  return true;
}

void SetUrlOpener(const std::string& linuxProgram) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().urlOpener = linuxProgram;
}

std::string UrlOpener() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().urlOpener;
}

bool Launch(const LaunchRequest& request, bool wantHandles, Launched& out) {
  LauncherState& s = State();
  auto process = std::make_shared<Process>();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ReapOrphans(s);
    if (s.mode == LaunchMode::kRecord) {
      // Stored before the scripted result is looked at, so a launch scripted to fail still shows
      // up in the recordings.
      s.recorded.push_back(request);
      if (!s.scriptedSuccess) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
      }
      process->recorded = true;
      process->pid = s.nextFakePid++;
    }
  }
  if (!process->recorded && !Spawn(request, process->pid)) return false;
  out.processId = static_cast<DWORD>(process->pid);
  if (wantHandles) {
    out.process = NewHandle(process);
    out.thread = NewHandle(process);
  } else if (!process->recorded) {
    // Without handles no OnClose will ever run for this child, so it joins the orphans right away.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.orphans.push_back(process);
  }
  return true;
}

// The return value says only whether `handle` is a process handle; `ok` carries the outcome and is
// left alone when the answer is false.
bool TerminateProcessHandle(HANDLE handle, DWORD exitCode, BOOL& ok) {
  auto h = Find(handle);
  if (!h) return false;
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Process& p = *h->process;
  Reap(p, false);
  if (p.ended) {
    SetLastError(ERROR_ACCESS_DENIED);
    ok = FALSE;
    return true;
  }
  if (!p.recorded) {
    kill(p.pid, SIGKILL);
    // SIGKILL cannot be caught, so the blocking wait ends with the child collected and no zombie
    // left.
    Reap(p, true);
  }
  p.ended = true;
  // Replaces what Reap stored: after a kill that is 1, and the caller's code, say 7, must be the
  // one read back.
  p.exitCode = exitCode;
  ok = TRUE;
  return true;
}

bool ProcessExitCode(HANDLE handle, DWORD& exitCode) {
  auto h = Find(handle);
  if (!h) return false;
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Reap(*h->process, false);
  exitCode = h->process->exitCode;
  return true;
}

}  // namespace platform::shell
