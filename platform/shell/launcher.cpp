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
#include <set>
#include <thread>

#include "platform/files/files_log.h"
#include "platform/files/last_error.h"

namespace platform::shell {
namespace {

constexpr DWORD kStillActive = 259;
constexpr DWORD kWaitObject0 = 0;
constexpr DWORD kWaitTimeout = 258;
constexpr DWORD kInfinite = 0xFFFFFFFFu;

struct Process {
  pid_t pid = 0;
  bool recorded = false;
  bool ended = false;
  DWORD exitCode = kStillActive;
};

struct Handle {
  std::shared_ptr<Process> process;
};

struct LauncherState {
  std::mutex mutex;
  LaunchMode mode = LaunchMode::kRecord;
  bool scriptedSuccess = true;
  std::vector<LaunchRequest> recorded;
  std::string urlOpener = "/usr/bin/xdg-open";
  std::set<Handle*> handles;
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
  if (p.ended || p.recorded) return;
  int status = 0;
  pid_t r = waitpid(p.pid, &status, block ? 0 : WNOHANG);
  if (r == p.pid) {
    p.ended = true;
    if (WIFEXITED(status)) {
      p.exitCode = static_cast<DWORD>(WEXITSTATUS(status));
    } else if (p.exitCode == kStillActive) {
      p.exitCode = 1;
    }
  } else if (r < 0 && errno == ECHILD) {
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

Handle* Find(LauncherState& s, HANDLE h) {
  auto* handle = reinterpret_cast<Handle*>(h);
  return s.handles.count(handle) ? handle : nullptr;
}

HANDLE NewHandle(LauncherState& s, const std::shared_ptr<Process>& p) {
  auto* handle = new Handle{p};
  s.handles.insert(handle);
  return reinterpret_cast<HANDLE>(handle);
}

bool Spawn(const LaunchRequest& r, pid_t& pid) {
  std::vector<char*> argv;
  for (const auto& a : r.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : r.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!r.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, r.directory.c_str());
  int rc = posix_spawn(&pid, r.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    files::LogLine("shell", "could not start \"" + r.program + "\": " + std::strerror(rc));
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
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Handle* h = Find(s, process);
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
  std::lock_guard<std::mutex> lock(s.mutex);
  out.processId = static_cast<DWORD>(process->pid);
  if (wantHandles) {
    out.process = NewHandle(s, process);
    out.thread = NewHandle(s, process);
  } else if (!process->recorded) {
    s.orphans.push_back(process);
  }
  return true;
}

bool CloseProcessHandle(HANDLE handle) {
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Handle* h = Find(s, handle);
  if (!h) return false;
  s.handles.erase(h);
  Reap(*h->process, false);
  if (!h->process->ended && !h->process->recorded && h->process.use_count() == 1) {
    s.orphans.push_back(h->process);
  }
  delete h;
  return true;
}

bool WaitProcessHandle(HANDLE handle, DWORD milliseconds, DWORD& result) {
  LauncherState& s = State();
  std::shared_ptr<Process> p;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    Handle* h = Find(s, handle);
    if (!h) return false;
    p = h->process;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      Reap(*p, false);
      if (p->ended) {
        result = kWaitObject0;
        return true;
      }
    }
    if (milliseconds != kInfinite && std::chrono::steady_clock::now() >= deadline) {
      result = kWaitTimeout;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool TerminateProcessHandle(HANDLE handle, DWORD exitCode, BOOL& ok) {
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Handle* h = Find(s, handle);
  if (!h) return false;
  Process& p = *h->process;
  Reap(p, false);
  if (p.ended) {
    SetLastError(ERROR_ACCESS_DENIED);
    ok = FALSE;
    return true;
  }
  if (!p.recorded) {
    kill(p.pid, SIGKILL);
    Reap(p, true);
  }
  p.ended = true;
  p.exitCode = exitCode;
  ok = TRUE;
  return true;
}

bool ProcessExitCode(HANDLE handle, DWORD& exitCode) {
  LauncherState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Handle* h = Find(s, handle);
  if (!h) return false;
  Reap(*h->process, false);
  exitCode = h->process->exitCode;
  return true;
}

}  // namespace platform::shell
