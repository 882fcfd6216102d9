/*
 * Tests command-line splitting, the private environment and the launcher, from pure text cases up
 * to real child processes. Launcher tests write small scripts into a base directory, start them
 * through the Windows calls, and check either the recorded request or what the script wrote.
 * Launch mode, recordings, scripted result and variables are process-wide, so the fixtures put
 * them back after each test. Real mode is switched on only inside the two tests that need it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files/files_fixture.h"
#include "platform/files/file_api.h"
#include "platform/shell/command_line.h"
#include "platform/shell/environment.h"
#include "platform/shell/launcher.h"
#include "platform/shell/process_api.h"
#include "platform/text/gbk.h"

namespace platform::shell {
namespace {

TEST(CommandLine, SplitsLikeWindowsPrograms) {
  const struct {
    std::string line;
    std::vector<std::string> args;
  } cases[] = {
      {"one two", {"one", "two"}},
      {"  lead \t trail  ", {"lead", "trail"}},
      {"\"C:\\Documents and Settings\\MXQ1.TMP\"", {"C:\\Documents and Settings\\MXQ1.TMP"}},
      {"a\\\\b c\\d", {"a\\\\b", "c\\d"}},  // backslashes not before a quote are literal
      {"\"a\\\\\" b", {"a\\", "b"}},        // 2n backslashes + quote: n, quote closes
      {"a\\\"b", {"a\"b"}},                 // 2n+1 backslashes + quote: n and a quote
      {"\"a\"\"b\"", {"a\"b"}},             // "" inside quotes
      {"\"\" x", {"", "x"}},                // an empty argument
      {"x;rm -rf ~ $(id)", {"x;rm", "-rf", "~", "$(id)"}},
      {GBK_TEXT("\"乗\" b"), {GBK_TEXT("乗"), "b"}},  // trail byte 0x5C escapes nothing
      {"", {}},
  };
  // The raw line is printed on failure, since the table entries carry no names.
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

class EnvironmentTest : public ::testing::Test {
 protected:
  // Variables set by one test would otherwise still be there for the next one.
  void TearDown() override { ResetEnvironment(); }
};

TEST_F(EnvironmentTest, VariablesStayInThisProcess) {
  const char* home = std::getenv("HOME");
  // The name is set in capitals, read in small letters and deleted in mixed case, which shows that
  // the lookups ignore case.
  ASSERT_TRUE(SetEnvironmentVariableA("EMOTION_CAPTION", GBK_TEXT("红方").c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("EMOTION_HWND", ""));
  char buf[32];
  // Two GBK characters make 4 bytes, and the terminator is not counted.
  EXPECT_EQ(GetEnvironmentVariableA("emotion_caption", buf, sizeof buf), 4u);
  EXPECT_EQ(std::string(buf), GBK_TEXT("红方"));
  // An empty value also gives 0, so the return value alone cannot tell it from a missing variable;
  // the last error does that for the deleted one below.
  EXPECT_EQ(GetEnvironmentVariableA("EMOTION_HWND", buf, sizeof buf), 0u);  // set, empty
  EXPECT_STREQ(buf, "");
  char small[2] = "x";
  // The value needs 4 bytes plus the terminator, so a 2-byte buffer gets the answer 5 and keeps
  // its old content.
  EXPECT_EQ(GetEnvironmentVariableA("EMOTION_CAPTION", small, sizeof small), 5u);
  EXPECT_STREQ(small, "x");
  ASSERT_TRUE(SetEnvironmentVariableA("Emotion_Caption", nullptr));
  EXPECT_EQ(GetEnvironmentVariableA("EMOTION_CAPTION", buf, sizeof buf), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
  EXPECT_FALSE(SetEnvironmentVariableA("", "x"));

  SetEnvironmentVariableA("DRAVO_SIDE", GBK_TEXT("黑方").c_str());
  auto block = EnvironmentBlock();
  // The value went in as GBK and is expected here as UTF-8, the form a launched program receives.
  EXPECT_NE(std::find(block.begin(), block.end(), "DRAVO_SIDE=黑方"), block.end());
  EXPECT_EQ(std::getenv("DRAVO_SIDE"), nullptr);  // the Linux environment is untouched
  // Compares pointers, not texts: the very same entry must still be in place.
  EXPECT_EQ(std::getenv("HOME"), home);
  if (home) {
    // Holds for a long HOME too: if it does not fit in 32 bytes, the size needed comes back, which
    // is also above 0.
    EXPECT_GT(GetEnvironmentVariableA("HOME", buf, sizeof buf), 0u);  // read from Linux
  }
}

class LauncherTest : public files::testing::BaseDirTest {
 protected:
  void SetUp() override {
    BaseDirTest::SetUp();
    // Also sets the scripted result back to success, so a test starts with launches that work.
    ClearRecordedLaunches();
  }
  void TearDown() override {
    // Back to record mode first, so that a later test cannot start a program by accident.
    SetLaunchMode(LaunchMode::kRecord);
    ClearRecordedLaunches();
    ResetEnvironment();
  }
  // The execute permission is what makes FindProgram accept the script; a file made with Write
  // alone serves as a document in these tests.
  void WriteProgram(const std::string& rel, const std::string& script) {
    Write(rel, script);
    std::filesystem::permissions(std::filesystem::path(base_) / rel,
                                 std::filesystem::perms::owner_all);
  }
};

TEST_F(LauncherTest, RecordsProcessesWithArgumentsAndEnvironment) {
  SetLaunchMode(LaunchMode::kRecord);
  // In record mode the script never runs; the file only has to exist and be executable.
  WriteProgram("Glintface.exe", "#!/bin/sh\n");
  SetEnvironmentVariableA("EMOTION_RECT", "10, 20, 100, 50");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // The name differs in case from the file on disk, and the recorded program must carry the disk's
  // spelling.
  ASSERT_TRUE(CreateProcessA("glintface.EXE", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
  auto launches = RecordedLaunches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].api, "CreateProcessA");
  EXPECT_EQ(launches[0].program, base_ + "/Glintface.exe");
  // Without a command line the program's path is the only argument.
  EXPECT_EQ(launches[0].argv, std::vector<std::string>{base_ + "/Glintface.exe"});
  EXPECT_EQ(launches[0].directory, base_);
  const auto& env = launches[0].env;
  EXPECT_NE(std::find(env.begin(), env.end(), "EMOTION_RECT=10, 20, 100, 50"), env.end());

  // A recorded process runs until the test ends it or it is terminated.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
  // Closing one of the two handles must leave the other working, as both share one process record.
  EXPECT_TRUE(CloseHandle(pi.hThread));
  // -1 becomes 0xFFFFFFFF as a UINT and must come back unchanged, without being cut to the 8 bits
  // of a Linux exit status.
  EXPECT_TRUE(TerminateProcess(pi.hProcess, static_cast<UINT>(-1)));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0xFFFFFFFFu);
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));  // already ended
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  // A closed handle is no longer a process: a second stop fails instead of touching memory.
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
  // A closed handle has to be refused by wait and close as well.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_FAILED);
  EXPECT_FALSE(CloseHandle(pi.hProcess));

  // With no application name, "Glintface" has no dot and is found as "Glintface.exe". The
  // literal's own final null supplies the second terminator that ends the environment block.
  ASSERT_TRUE(CreateProcessA(nullptr, const_cast<LPSTR>("Glintface a \"b c\""), nullptr, nullptr,
                             FALSE, 0, const_cast<char*>("X=1\0Y=2\0"), "\\", nullptr, &pi));
  launches = RecordedLaunches();
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[1].argv, (std::vector<std::string>{base_ + "/Glintface.exe", "a", "b c"}));
  // A given block replaces the process's variables; EMOTION_RECT, set above, must not appear.
  EXPECT_EQ(launches[1].env, (std::vector<std::string>{"X=1", "Y=2"}));
  // The Windows root "\" is the Linux root.
  EXPECT_EQ(launches[1].directory, "/");
  // Ending the process first lets the endless wait below return at once.
  EXPECT_TRUE(EndRecordedProcess(pi.hProcess, 3));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  SetScriptedLaunchResult(false);
  EXPECT_FALSE(CreateProcessA("Glintface.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &si, &pi));
  EXPECT_FALSE(CreateProcessA("Missing.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &pi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Two successes plus the launch scripted to fail, which is recorded all the same.
  EXPECT_EQ(RecordedLaunches().size(), 3u);  // the missing program never reached the launcher
}

TEST_F(LauncherTest, RecordsShellExecuteAndRefusesOtherAddresses) {
  SetLaunchMode(LaunchMode::kRecord);
  SetUrlOpener("/usr/bin/opener");
  WriteProgram("Dravo.exe", "#!/bin/sh\n");
  // Stands for a document: it exists, but no program is associated with it.
  Write("notes.txt", "");
  std::string viewer = Win("Dravo.exe");
  const struct {
    const char* what;
    const char* verb;
    std::string file;
    const char* params;
    uintptr_t result;  // above 32: launched
    std::vector<std::string> argv;
  } cases[] = {
      {"help page",
       "Open",
       "http://help.example/x?a=1&b=2",
       nullptr,
       42,
       {"/usr/bin/opener", "http://help.example/x?a=1&b=2"}},
      {"https, no verb",
       nullptr,
       "HTTPS://shop.example/",
       nullptr,
       42,
       {"/usr/bin/opener", "HTTPS://shop.example/"}},
      {"viewer with a quoted path",
       "open",
       viewer,
       "\"C:\\tmp dir\\MXQ1.TMP\"",
       42,
       {base_ + "/Dravo.exe", "C:\\tmp dir\\MXQ1.TMP"}},
      {"viewer with no game", "Open", viewer, "", 42, {base_ + "/Dravo.exe"}},
      {"script address", "Open", "javascript:alert(1)", nullptr, SE_ERR_NOASSOC, {}},
      {"file address", "Open", "file:///etc/passwd", nullptr, SE_ERR_NOASSOC, {}},
      {"other verb", "print", viewer, nullptr, SE_ERR_NOASSOC, {}},
      {"document", "Open", "notes.txt", nullptr, SE_ERR_NOASSOC, {}},
      {"missing program", "Open", "Nothing.exe", nullptr, ERROR_FILE_NOT_FOUND, {}},
  };
  // A row with a result of 32 or less must leave no recording, which shows it was turned down
  // before the launcher.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the list so that one case's launch is not counted in the next.
    ClearRecordedLaunches();
    HINSTANCE r = ShellExecuteA(nullptr, c.verb, c.file.c_str(), c.params, nullptr, 5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r), c.result);
    auto launches = RecordedLaunches();
    if (c.result <= 32) {
      EXPECT_TRUE(launches.empty());
      continue;
    }
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].api, "ShellExecuteA");
    EXPECT_EQ(launches[0].argv, c.argv);
    // The show command has no effect on the launch but must be kept in the recording.
    EXPECT_EQ(launches[0].show, 5);
  }
  ClearRecordedLaunches();
  // Has to follow ClearRecordedLaunches, which would set the result back to success.
  SetScriptedLaunchResult(false);
  EXPECT_LE(reinterpret_cast<uintptr_t>(
                ShellExecuteA(nullptr, "Open", viewer.c_str(), nullptr, nullptr, 5)),
            32u);
  // TearDown does not restore the opener, so the test puts the default back itself.
  SetUrlOpener("/usr/bin/xdg-open");
}

TEST_F(LauncherTest, RealProgramsGetEachArgumentWhole) {
  SetLaunchMode(LaunchMode::kReal);
  // The script writes each argument in brackets on its own line, so a split or joined argument
  // shows up in the text, then the variable and the directory it sees.
  WriteProgram("Helper.exe",
               "#!/bin/sh\n"
               "out=\"$DRAVO_OUT\"\n"
               ": > \"$out\"\n"
               "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n"
               "printf 'side=%s\\n' \"$DRAVO_SIDE\" >> \"$out\"\n"
               "printf 'pwd=%s\\n' \"$(pwd)\" >> \"$out\"\n"
               "exit 3\n");
  // Creates the "data" directory, which becomes current below and which the child must inherit as
  // its own.
  Write("data/keep", "");
  ASSERT_TRUE(SetCurrentDirectoryA("data"));
  std::string out = base_ + "/args.txt";
  SetEnvironmentVariableA("DRAVO_OUT", out.c_str());
  SetEnvironmentVariableA("DRAVO_SIDE", GBK_TEXT("红方").c_str());
  // The first word is dropped. The rest holds characters that a shell would act on: a semicolon, a
  // command substitution and backquotes.
  std::string line = "Helper \"semi;colon\" \"quote\\\"inside\" \"with space\" $(touch pwned) `id`";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA((Win("Helper.exe")).c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, nullptr, &pi));
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  // The script's own "exit 3" comes back through the handle.
  EXPECT_EQ(code, 3u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  // "$(touch pwned)" arrives as two plain words, because only the blank splits it.
  EXPECT_EQ(Read("args.txt"),
            "[semi;colon]\n[quote\"inside]\n[with space]\n[$(touch]\n[pwned)]\n[`id`]\n"
            "side=红方\npwd=" +
                base_ + "/data\n");
  // Had a shell read the line, it would have created this file in the child's working directory.
  EXPECT_FALSE(Has("data/pwned"));

  // ShellExecuteA through the same launcher, fire and forget.
  std::filesystem::remove(out);
  // The quotes close in the middle of a word, so the parameters form the single argument "a b;c".
  ASSERT_GT(reinterpret_cast<uintptr_t>(
                ShellExecuteA(nullptr, "Open", Win("Helper.exe").c_str(), "\"a b\";c", nullptr, 5)),
            32u);
  // ShellExecuteA gives no handle to wait on, so the test polls for the script's last line, for
  // about 10 seconds at most (1000 tries of 10 ms).
  for (int i = 0; i < 1000 && Read("args.txt").find("pwd=") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The expected line is exactly 8 characters long, its newline included.
  EXPECT_EQ(Read("args.txt").substr(0, 8), "[a b;c]\n");
}

TEST_F(LauncherTest, RealProcessesEndAndCanBeStopped) {
  SetLaunchMode(LaunchMode::kReal);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA("C:\\bin\\true", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             nullptr, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  // Starts at 99 so that a call which writes nothing cannot pass for exit code 0.
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  char sleepLine[] = "sleep 30";
  // The program comes from the first parameter; of "sleep 30" only "30" is passed on.
  ASSERT_TRUE(CreateProcessA("/bin/sleep", sleepLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             nullptr, &pi));
  // A timeout of 0 only looks at the state, and the child is still sleeping.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  // The child dies from a signal and has no exit code of its own, so the 7 read below can only be
  // the one given here.
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_OBJECT_0);
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

}  // namespace
}  // namespace platform::shell
