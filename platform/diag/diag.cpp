#include "platform/diag/diag.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace platform::diag {
namespace {

constexpr Level kDefaultLevel = Level::Warn;
// Lowest level any channel shows, or kNotLoaded before DRAVO_DEBUG was read.
constexpr int kNotLoaded = -1;
std::atomic<int> g_LowestShown{kNotLoaded};
std::atomic<uint64_t> g_FixmeGeneration{1};

struct Switches {
  Level all = kDefaultLevel;
  std::map<std::string, Level, std::less<>> channels;
};

struct State {
  std::mutex configMutex;  // guards switches
  Switches switches;
  std::mutex outputMutex;  // one line at a time, to the sink or stderr
  Sink sink;
};

// Never destroyed: lines may come from other objects' destructors at exit.
State& S() {
  static State* state = new State;
  return *state;
}

int LowestOf(const Switches& sw) {
  int lowest = static_cast<int>(sw.all);
  for (const auto& [name, level] : sw.channels) lowest = std::min(lowest, static_cast<int>(level));
  return lowest;
}

bool ParseLevel(std::string_view text, Level& out) {
  static constexpr std::pair<std::string_view, Level> kNames[] = {
      {"trace", Level::Trace}, {"fixme", Level::Fixme}, {"warn", Level::Warn},
      {"error", Level::Error}, {"off", Level::Off}};
  for (const auto& [name, level] : kNames) {
    if (text == name) {
      out = level;
      return true;
    }
  }
  return false;
}

bool ValidChannelName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Applies the items of `spec` to `sw`; the items it could not read go to `bad`.
void Apply(std::string_view spec, Switches& sw, std::vector<std::string>& bad) {
  while (!spec.empty()) {
    size_t comma = spec.find(',');
    std::string_view item = Trim(spec.substr(0, comma));
    spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
    if (item.empty()) continue;
    size_t colon = item.find(':');
    std::string_view name = item.substr(0, colon);
    Level level = Level::Fixme;  // a bare channel name shows what it does not cover
    bool ok = ValidChannelName(name) &&
              (colon == std::string_view::npos || ParseLevel(item.substr(colon + 1), level));
    if (!ok) {
      bad.emplace_back(item);
    } else if (name == "all") {
      sw.all = level;
      sw.channels.clear();
    } else {
      sw.channels.insert_or_assign(std::string(name), level);
    }
  }
}

void Write(std::string_view channel, Level level, std::string_view text) {
  State& s = S();
  std::lock_guard lock(s.outputMutex);
  if (s.sink) {
    s.sink(Line{std::string(channel), level, std::string(text)});
    return;
  }
  std::string line;
  line.reserve(channel.size() + text.size() + 12);
  line.append("[").append(channel).append(":").append(LevelName(level)).append("] ");
  line.append(text).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Shown whatever the switches say: a mistyped switch must not hide itself.
void WarnBadItems(const char* where, const std::vector<std::string>& bad) {
  for (const auto& item : bad) {
    Write("diag", Level::Warn,
          std::string(where) + ": \"" + item + "\" is not channel[:trace|fixme|warn|error|off]");
  }
}

// Sets the switches (under the config lock) and the lowest level they show.
void Install(Switches sw) {
  State& s = S();
  std::lock_guard lock(s.configMutex);
  g_LowestShown.store(LowestOf(sw), std::memory_order_release);
  s.switches = std::move(sw);
}

int LoadFromEnvironment() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (g_LowestShown.load(std::memory_order_acquire) != kNotLoaded) return;  // configured
    Switches sw;
    std::vector<std::string> bad;
    if (const char* env = std::getenv("DRAVO_DEBUG")) Apply(env, sw, bad);
    Install(std::move(sw));
    WarnBadItems("DRAVO_DEBUG", bad);
  });
  return g_LowestShown.load(std::memory_order_acquire);
}

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Trace: return "trace";
    case Level::Fixme: return "fixme";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: return "off";
  }
  return "?";
}

bool Enabled(std::string_view channel, Level level) {
  if (level == Level::Off) return false;
  int lowest = g_LowestShown.load(std::memory_order_acquire);
  if (lowest == kNotLoaded) lowest = LoadFromEnvironment();
  if (static_cast<int>(level) < lowest) return false;
  State& s = S();
  std::lock_guard lock(s.configMutex);
  auto it = s.switches.channels.find(channel);
  Level shown = it == s.switches.channels.end() ? s.switches.all : it->second;
  return level >= shown;
}

void Log(std::string_view channel, Level level, const char* format, ...) {
  if (!Enabled(channel, level)) return;
  char small[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    Write(channel, level, std::string_view(small, static_cast<size_t>(n)));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  big.resize(static_cast<size_t>(n));
  Write(channel, level, big);
}

void LogText(std::string_view channel, Level level, std::string_view text) {
  if (Enabled(channel, level)) Write(channel, level, text);
}

bool Configure(std::string_view spec) {
  Switches sw;
  std::vector<std::string> bad;
  Apply(spec, sw, bad);
  // The environment is not read any more once a program (or test) has set the switches.
  g_LowestShown.store(static_cast<int>(kDefaultLevel), std::memory_order_release);
  LoadFromEnvironment();
  Install(std::move(sw));
  WarnBadItems("diag::Configure", bad);
  return bad.empty();
}

std::string CurrentSpec() {
  LoadFromEnvironment();
  State& s = S();
  std::lock_guard lock(s.configMutex);
  std::string spec;
  auto add = [&spec](std::string_view name, Level level) {
    if (!spec.empty()) spec += ',';
    spec.append(name).append(":").append(LevelName(level));
  };
  if (s.switches.all != kDefaultLevel) add("all", s.switches.all);
  for (const auto& [name, level] : s.switches.channels) add(name, level);
  return spec;
}

Sink SetSink(Sink sink) {
  State& s = S();
  std::lock_guard lock(s.outputMutex);
  Sink previous = std::move(s.sink);
  s.sink = std::move(sink);
  return previous;
}

void ForgetShownFixmes() { g_FixmeGeneration.fetch_add(1, std::memory_order_acq_rel); }

bool FixmeSite::First(uint64_t value) {
  uint64_t generation = g_FixmeGeneration.load(std::memory_order_acquire);
  std::lock_guard lock(m_Mutex);
  if (m_Generation != generation) {
    m_Seen.clear();
    m_Generation = generation;
  }
  return m_Seen.insert(value).second;
}

bool FixmeSite::First(std::string_view value) {
  return First(static_cast<uint64_t>(std::hash<std::string_view>{}(value)));
}

}  // namespace platform::diag
