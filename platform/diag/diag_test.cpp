#include "platform/diag/diag.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/diag/diag_capture.h"

namespace {

using platform::diag::Enabled;
using platform::diag::Level;
using platform::diag::ScopedCapture;

TEST(DiagSwitches, SpecDecidesWhatEachChannelShows) {
  struct Case {
    const char* spec;
    const char* channel;
    Level level;
    bool shown;
  };
  const Case cases[] = {
      // Defaults: warn and error everywhere, trace and fixme nowhere.
      {"", "win", Level::Error, true},
      {"", "win", Level::Warn, true},
      {"", "win", Level::Fixme, false},
      {"", "gfx", Level::Trace, false},
      // A bare name shows from fixme up; other channels keep the defaults.
      {"win", "win", Level::Fixme, true},
      {"win", "win", Level::Trace, false},
      {"win", "ui", Level::Fixme, false},
      {"win,ui:trace", "ui", Level::Trace, true},
      {"win,ui:trace", "win", Level::Trace, false},
      // Off silences warnings and errors too; error shows only errors.
      {"files:off", "files", Level::Error, false},
      {"files:off", "win", Level::Warn, true},
      {"files:error", "files", Level::Warn, false},
      {"files:error", "files", Level::Error, true},
      // all sets every channel; later items win over earlier ones.
      {"all:fixme", "hge", Level::Fixme, true},
      {"win:trace,all:off", "win", Level::Error, false},
      {"all:off,win:trace", "win", Level::Trace, true},
      {"all:off,win:trace", "ui", Level::Error, false},
      {" win : trace ", "win", Level::Trace, false},  // spaces inside an item are not trimmed
      {" win:trace ,ui", "win", Level::Trace, true},
      // A malformed item is skipped; the rest applies.
      {"ui:loud,win:trace", "win", Level::Trace, true},
      {"ui:loud,win:trace", "ui", Level::Fixme, false},
      {"Win:trace", "win", Level::Trace, false},
  };
  // Each row gets its own capture, and Configure starts from the defaults, so no row sees the
  // switches of the one before.
  for (const Case& c : cases) {
    ScopedCapture capture(c.spec);
    EXPECT_EQ(Enabled(c.channel, c.level), c.shown)
        << "spec \"" << c.spec << "\" " << c.channel << ":" << LevelName(c.level);
  }
}

TEST(DiagSwitches, MalformedItemsAreReportedOnTheDiagChannel) {
  ScopedCapture capture;
  EXPECT_FALSE(platform::diag::Configure("ui:loud,,win:trace,a b"));
  auto lines = capture.Lines("diag");
  // Of the four items, the empty one between the commas draws no report and "win:trace" is valid,
  // which leaves two lines in the order of the spec.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("\"ui:loud\""), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("\"a b\""), std::string::npos) << lines[1].text;
  EXPECT_TRUE(Enabled("win", Level::Trace));
}

TEST(DiagSwitches, CurrentSpecComesBackThroughConfigure) {
  ScopedCapture capture("all:error,win:trace,files:off");
  std::string spec = platform::diag::CurrentSpec();
  // Not an echo of the input: files comes before win although it was given last. `all` has to
  // lead, because later items win and a trailing `all` would undo the single channels.
  EXPECT_EQ(spec, "all:error,files:off,win:trace");
  platform::diag::Configure("");
  EXPECT_EQ(platform::diag::CurrentSpec(), "");
  platform::diag::Configure(spec);
  EXPECT_TRUE(Enabled("win", Level::Trace));
  EXPECT_FALSE(Enabled("files", Level::Error));
  EXPECT_FALSE(Enabled("ui", Level::Warn));
}

TEST(DiagSwitches, CaptureRestoresTheSwitchesItFound) {
  ScopedCapture outer("win:trace");
  {
    ScopedCapture inner("win:off");
    EXPECT_FALSE(Enabled("win", Level::Error));
    DRAVO_ERROR("win", "hidden");
  }
  EXPECT_TRUE(Enabled("win", Level::Trace));
  // Arrives in `outer` only if both halves were restored: the win:trace switch lets it through,
  // and the sink decides where it lands.
  DRAVO_TRACE("win", "seen %d", 1);
  auto lines = outer.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "seen 1");
  EXPECT_EQ(lines[0].level, Level::Trace);
}

// The macro keeps its memory in a static at the place of expansion, so going through one function
// gives all callers the same call site. Written out in each test, the macro would make separate
// sites.
void ReportUncovered(int value) { DRAVO_FIXME("win", value, "index %d is not built", value); }
void ReportUncoveredName(const char* name) {
  DRAVO_FIXME("ui", name, "class \"%s\" is not built", name);
}

TEST(DiagFixme, OneLinePerCallSiteAndValue) {
  ScopedCapture capture("win,ui");
  for (int round = 0; round < 3; ++round) {
    ReportUncovered(95);
    ReportUncovered(4);
    ReportUncoveredName("RichEdit20A");
    DRAVO_FIXME("win", 95, "another site, index %d", 95);
  }
  EXPECT_EQ(capture.Count("win", Level::Fixme, "index 95 is not built"), 1u);
  EXPECT_EQ(capture.Count("win", Level::Fixme, "index 4 is not built"), 1u);
  EXPECT_EQ(capture.Count("win", Level::Fixme, "another site"), 1u);
  EXPECT_EQ(capture.Count("ui", Level::Fixme, "RichEdit20A"), 1u);
  // Three rounds make twelve calls but four lines. Index 95 counts twice because the memory
  // belongs to the call site: ReportUncovered and the macro in the loop each report it once.
  EXPECT_EQ(capture.Lines().size(), 4u);
}

void ReportUnbuiltFlags(unsigned flags) {
  DRAVO_FIXME_BITS("gfx", flags & ~0x0Fu, "flag 0x%X is not built");
}

TEST(DiagFixme, EachUnbuiltBitIsShownOnce) {
  ScopedCapture capture("gfx");
  // With the low four bits masked off, 0x8001 leaves 0x8000. The next call leaves 0x8030, where
  // 0x8000 is already shown, so 0x10 and 0x20 follow, lowest bit first. 0x0005 leaves nothing.
  ReportUnbuiltFlags(0x8001);  // 0x1 is built
  ReportUnbuiltFlags(0x8030);
  ReportUnbuiltFlags(0x0005);
  auto lines = capture.Lines("gfx");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "flag 0x8000 is not built");
  EXPECT_EQ(lines[1].text, "flag 0x10 is not built");
  EXPECT_EQ(lines[2].text, "flag 0x20 is not built");
}

TEST(DiagFixme, HiddenFixmesAreShownOnceSwitchedOn) {
  {
    ScopedCapture quiet;
    ReportUncovered(12);
    EXPECT_TRUE(quiet.Lines().empty());
  }
  ScopedCapture capture("win");
  ReportUncovered(12);
  ReportUncovered(12);
  EXPECT_EQ(capture.Count("win", Level::Fixme, "index 12"), 1u);
  // A new capture forgets what was shown: the site reports again.
  ScopedCapture again("win");
  ReportUncovered(12);
  EXPECT_EQ(again.Count("win", Level::Fixme, "index 12"), 1u);
}

TEST(DiagLines, LongLinesAreWrittenWhole) {
  ScopedCapture capture;
  // Long enough to expose a fixed-size buffer on either path: the formatted one of DRAVO_WARN and
  // the plain one of LogText.
  std::string text(5000, 'x');
  DRAVO_WARN("files", "refused \"%s\"", text.c_str());
  platform::diag::LogText("files", Level::Error, text);
  auto lines = capture.Lines("files");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "refused \"" + text + "\"");
  EXPECT_EQ(lines[1].text, text);
  EXPECT_EQ(lines[1].level, Level::Error);
}

TEST(DiagLines, ArgumentsOfHiddenLinesAreNotEvaluated) {
  ScopedCapture capture;
  int calls = 0;
  auto count = [&calls] { return ++calls; };
  DRAVO_TRACE("win", "%d", count());
  // Here count() stands both as the value and as a format argument; both sit behind the Enabled
  // test, so neither runs.
  DRAVO_FIXME("win", count(), "%d", count());
  EXPECT_EQ(calls, 0);
  DRAVO_WARN("win", "%d", count());
  EXPECT_EQ(calls, 1);
}

TEST(DiagLines, LinesFromManyThreadsArriveWhole) {
  ScopedCapture capture("all:trace");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        DRAVO_TRACE("win", "thread %d line %d", t, i);
        DRAVO_FIXME("ui", i % 10, "value %d", i % 10);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(capture.Count("win", Level::Trace, "thread"), 1600u);
  EXPECT_EQ(capture.Count("ui", Level::Fixme), 10u);
}

// Runs the probe program with DRAVO_DEBUG set to `spec` (unset when null); returns stderr.
std::string RunProbe(const char* spec) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    // Descriptor 2 survives execl, so the probe's stderr goes into the pipe. The environment is
    // changed in the child only, which leaves that of the test process alone.
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    if (spec) {
      setenv("DRAVO_DEBUG", spec, 1);
    } else {
      unsetenv("DRAVO_DEBUG");
    }
    execl(DRAVO_DIAG_PROBE, DRAVO_DIAG_PROBE, static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, and the nonzero status is noticed by the parent below.
    _exit(127);
  }
  // While the parent kept its own write end open, read would never report end of file and the loop
  // below would hang.
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waits only after reading to the end: a probe that filled the pipe would block in write, and
  // waiting first would then never finish.
  waitpid(pid, &status, 0);
  // Added to the output so that the text comparison fails and shows the reason.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "probe did not exit cleanly";
  return out;
}

TEST(DiagEnvironment, DravoDebugSwitchesChannelsOfAFreshProcess) {
  const std::string warnings =
      "[probe:warn] a warning\n[probe:error] a failure\n[other:warn] a warning elsewhere\n";
  // The probe loops four times, yet 7 is shown once and i % 2 yields only 0 and 1, so three lines
  // remain.
  const std::string fixmes =
      "[probe:fixme] case 7 is not built\n[probe:fixme] value 0 is not built\n"
      "[probe:fixme] value 1 is not built\n";
  struct Case {
    const char* spec;
    std::string stderrText;
  };
  // A null spec unsets the variable, which must act like an empty one. In the last row the report
  // on "diag" is expected even though the same spec goes on to set every channel to error.
  const Case cases[] = {
      {nullptr, warnings},
      {"", warnings},
      {"probe", fixmes + warnings},
      {"probe:trace", fixmes + "[probe:trace] a step\n" + warnings},
      {"probe:off", "[other:warn] a warning elsewhere\n"},
      {"all:off", ""},
      {"all:error", "[probe:error] a failure\n"},
      {"probe:noisy,all:error",
       "[diag:warn] DRAVO_DEBUG: \"probe:noisy\" is not channel[:trace|fixme|warn|error|off]\n"
       "[probe:error] a failure\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunProbe(c.spec), c.stderrText) << (c.spec ? c.spec : "(unset)");
  }
}

}  // namespace
