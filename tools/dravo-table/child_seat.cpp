/*
 * Runs a second copy of the current program as a child process and records how it ended. Spawn
 * keeps the pid, and Poll, Finish and the destructor reap through one helper that fills m_Exit
 * once. Signals are sent only while the child is unreaped, since the system may give a reaped pid
 * to another process. Spawn does not clear m_Exit, so one object serves one child.
 */
#include "tools/dravo-table/child_seat.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace dravo_table {

std::string ChildSeat::Exit::Describe() const {
  if (!reaped) return "still running";
  if (signal != 0) return "killed by signal " + std::to_string(signal);
  return "exited with " + std::to_string(code);
}

ChildSeat::~ChildSeat() {
  if (m_Pid > 0 && !m_Exit.reaped) {
    ::kill(m_Pid, SIGKILL);
    Reap(true);
  }
}

bool ChildSeat::Spawn(const std::vector<std::string>& args, std::string* error) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    if (error) *error = "cannot find this program (/proc/self/exe)";
    return false;
  }
  // readlink writes no terminator; the byte kept free above makes room for it.
  self[n] = '\0';
  std::vector<std::string> all = {self};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = ::posix_spawn(&m_Pid, self, nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    // After a failed spawn the pid's value is unspecified; -1 keeps the other methods from
    // signalling or waiting for it.
    m_Pid = -1;
    if (error) *error = std::string("cannot start the child seat: ") + std::strerror(rc);
    return false;
  }
  return true;
}

bool ChildSeat::Reap(bool wait) {
  if (m_Pid <= 0 || m_Exit.reaped) return m_Exit.reaped;
  int status = 0;
  rusage usage{};
  pid_t r;
  do {
    r = ::wait4(m_Pid, &status, wait ? 0 : WNOHANG, &usage);
  } while (r < 0 && errno == EINTR);
  // With WNOHANG, 0 means the child still runs; an error also leaves here with m_Exit untouched.
  if (r != m_Pid) return false;
  m_Exit.reaped = true;
  if (WIFEXITED(status)) m_Exit.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) m_Exit.signal = WTERMSIG(status);
  // User plus system time: 1 s 250000 µs and 0 s 500000 µs give 1.75.
  m_Exit.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return true;
}

bool ChildSeat::Poll() { return Reap(false); }

const ChildSeat::Exit& ChildSeat::Finish(std::chrono::milliseconds grace) {
  const auto until = std::chrono::steady_clock::now() + grace;
  while (!Poll() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (m_Pid > 0 && !m_Exit.reaped) {
    // Stays set even if the child answers SIGTERM with a normal exit, so it can stand beside an
    // exit code.
    m_Exit.killedByUs = true;
    ::kill(m_Pid, SIGTERM);
    const auto hard = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!Poll() && std::chrono::steady_clock::now() < hard)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!m_Exit.reaped) {
      ::kill(m_Pid, SIGKILL);
      Reap(true);
    }
  }
  return m_Exit;
}

void ChildSeat::Kill() {
  if (m_Pid > 0 && !m_Exit.reaped) {
    m_Exit.killedByUs = true;
    ::kill(m_Pid, SIGKILL);
  }
}

}  // namespace dravo_table
