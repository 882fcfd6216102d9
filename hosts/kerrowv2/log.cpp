/*
 * Formats printf-style calls into text and appends them to one list shared by every CLog object,
 * since CLog has no fields of its own. log and debug differ only in the level they give Add, which
 * stores the entry and, when a file is set, appends it there too. One mutex guards the list and
 * the file name; formatting is done before it is taken.
 */
#include "hosts/kerrowv2/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

leaf::CLog glog;

namespace leaf {
namespace {
struct LogState {
  std::mutex m;
  std::vector<CLog::Entry> entries;
  std::string file;
};
LogState& State() {
  static LogState state;
  return state;
}

std::string FormatV(const char* format, va_list args) {
  if (format == nullptr) return {};
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the writing
  // call. For "%d" with 42, n is 2 and the second call may fill 3 bytes, the last being the
  // string's own terminator.
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}
}  // namespace

void CLog::log(const char* where, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Add(kLog, where, std::move(text));
}

void CLog::debug(const char* where, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Add(kDebug, where, std::move(text));
}

void CLog::Add(Level level, const char* where, std::string text) {
  LogState& s = State();
  std::lock_guard lock(s.m);
  s.entries.push_back(Entry{level, where != nullptr ? where : "", std::move(text)});
  if (!s.file.empty()) {
    // Still under the lock, so file lines keep the list's order. If opening fails, the entry stays
    // in the list.
    if (std::FILE* f = std::fopen(s.file.c_str(), "ab")) {
      const Entry& e = s.entries.back();
      std::fprintf(f, "%s %s: %s\n", level == kLog ? "LOG" : "DBG", e.where.c_str(),
                   e.text.c_str());
      std::fclose(f);
    }
  }
}

std::vector<CLog::Entry> CLog::Entries() const {
  LogState& s = State();
  std::lock_guard lock(s.m);
  return s.entries;
}

std::vector<std::string> CLog::Matching(const std::string& part) const {
  LogState& s = State();
  std::lock_guard lock(s.m);
  std::vector<std::string> out;
  for (const auto& e : s.entries)
    if (e.text.find(part) != std::string::npos) out.push_back(e.text);
  return out;
}

void CLog::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.m);
  s.entries.clear();
}

void CLog::SetFile(const std::string& linuxPath) {
  LogState& s = State();
  std::lock_guard lock(s.m);
  s.file = linuxPath;
}

}  // namespace leaf
