// The diagnostics channel of our platform, engines and hosts: one line per event, by area
// (the channel: "win", "files", "gfx", "audio", "ui", "hge", ...) and level.
//
//   trace  what a stand-in does, step by step (off unless asked for)
//   fixme  a case a stand-in does not cover yet (an unknown index, a flag not built); each
//          call site reports each value once (off unless asked for)
//   warn   outside input refused, a fallback taken (on)
//   error  something failed that the caller cannot see from the return value (on)
//
// DRAVO_DEBUG switches channels: "win,ui:trace,files:off" shows win from fixme up, ui from
// trace up, nothing of files; "all:fixme" every channel from fixme up. Lines go to stderr as
// "[win:fixme] GetSystemMetrics: index 95 is not built", or to a sink (tests:
// platform/diag/diag_capture.h). The clients' own logs (their log slots and files) do not go
// through here.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform::diag {

// Ordered: a channel set to one level shows that level and every level above it.
enum class Level : int { Trace = 0, Fixme = 1, Warn = 2, Error = 3, Off = 4 };

// "trace", "fixme", "warn", "error", "off".
const char* LevelName(Level level);

// True when lines of `level` on `channel` are shown now. One atomic load while no channel
// shows anything below `level` (the common case for trace and fixme).
bool Enabled(std::string_view channel, Level level);

// Writes one line when the channel shows `level`. `format` is a literal of ours (printf).
void Log(std::string_view channel, Level level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with the text made by the caller (no formatting).
void LogText(std::string_view channel, Level level, std::string_view text);

// Replaces the switches with the defaults (every channel at warn) and then the items of
// `spec`, as DRAVO_DEBUG takes them. A malformed item is skipped with a warn line on the
// "diag" channel; returns false when there was one.
bool Configure(std::string_view spec);
// The switches now, as a spec that Configure takes back ("" for the defaults).
std::string CurrentSpec();

// One line as it was written.
struct Line {
  std::string channel;
  Level level = Level::Warn;
  std::string text;
};
// Where lines go instead of stderr (nullptr: stderr again). Returns the previous sink.
// The sink is called with the channel's lock held: it must not log itself.
using Sink = std::function<void(const Line&)>;
Sink SetSink(Sink sink);

// Fixme lines already shown are forgotten: each call site reports each value once more.
void ForgetShownFixmes();

// The memory of one fixme call site: which values it has shown (since the last
// ForgetShownFixmes). Used through DRAVO_FIXME.
class FixmeSite {
 public:
  // True the first time `value` comes to this site.
  bool First(uint64_t value);
  bool First(std::string_view value);

 private:
  std::mutex m_Mutex;
  uint64_t m_Generation = 0;
  std::unordered_set<uint64_t> m_Seen;
};

}  // namespace platform::diag

// DRAVO_TRACE("win", "CreateWindowEx \"%s\" -> %p", name, hwnd);
#define DRAVO_TRACE(channel, ...) DRAVO_DIAG_LOG_(channel, Trace, __VA_ARGS__)
#define DRAVO_WARN(channel, ...) DRAVO_DIAG_LOG_(channel, Warn, __VA_ARGS__)
#define DRAVO_ERROR(channel, ...) DRAVO_DIAG_LOG_(channel, Error, __VA_ARGS__)
// DRAVO_FIXME("win", index, "GetSystemMetrics: index %d is not built", index): shown once per
// call site and `value` (an integer or a string).
#define DRAVO_FIXME(channel, value, ...)                                                  \
  do {                                                                                    \
    if (::platform::diag::Enabled(channel, ::platform::diag::Level::Fixme)) {             \
      static ::platform::diag::FixmeSite dravoFixmeSite;                                  \
      if (dravoFixmeSite.First(value))                                                    \
        ::platform::diag::Log(channel, ::platform::diag::Level::Fixme, __VA_ARGS__);      \
    }                                                                                     \
  } while (0)

// DRAVO_FIXME_BITS("gfx", format & ~kBuiltFlags, "DrawText: flag 0x%X is not built"): one
// fixme line per set bit of `bits`, each bit once per call site. The format takes the bit
// first (as one unsigned), then any further arguments.
#define DRAVO_FIXME_BITS(channel, bits, format, ...)                                      \
  do {                                                                                  \
    const uint64_t dravoFixmeBits = static_cast<uint64_t>(bits);                        \
    if (dravoFixmeBits != 0 &&                                                          \
        ::platform::diag::Enabled(channel, ::platform::diag::Level::Fixme)) {           \
      static ::platform::diag::FixmeSite dravoFixmeSite;                                \
      for (uint64_t dravoBit = 1; dravoBit != 0; dravoBit <<= 1) {                      \
        if ((dravoFixmeBits & dravoBit) && dravoFixmeSite.First(dravoBit))              \
          ::platform::diag::Log(channel, ::platform::diag::Level::Fixme, format,        \
                                static_cast<unsigned>(dravoBit) __VA_OPT__(, ) __VA_ARGS__); \
      }                                                                                 \
    }                                                                                   \
  } while (0)

#define DRAVO_DIAG_LOG_(channel, level, ...)                                 \
  do {                                                                       \
    if (::platform::diag::Enabled(channel, ::platform::diag::Level::level))  \
      ::platform::diag::Log(channel, ::platform::diag::Level::level, __VA_ARGS__); \
  } while (0)
