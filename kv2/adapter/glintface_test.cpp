// The emotion picker: started from the host program's folder whatever the current directory,
// its five variables in its own environment (the process's stays as it was), and handles that
// answer false once stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "kv2/adapter/testing/adapter_fixture.h"
#include "platform/files/path_map.h"
#include "platform/shell/environment.h"
#include "platform/shell/launcher.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/file_dialog.h"

namespace kv2::testing {
namespace {

class Glintface : public AdapterFixture {
 protected:
  // A fatal failure in SetUp, such as the missing window at its end, makes the test framework skip
  // the test body, so the tests use m_Window without checking it again.
  void SetUp() override {
    AdapterFixture::SetUp();
    platform::shell::SetLaunchMode(platform::shell::LaunchMode::kRecord);
    // Recorded launches and the scripted result sit outside the fixture object, so each test
    // clears and sets them afresh; otherwise the counts of one launch below could include an
    // earlier test's.
    platform::shell::ClearRecordedLaunches();
    platform::shell::SetScriptedLaunchResult(true);
    MakeProgram(m_Dir + "/Glintface.exe");
    SeatTable();
    ASSERT_NE(SetupWindow(), nullptr);
  }
  static void MakeProgram(const std::string& path) {
    // The temporary stream closes at the end of this statement, so the file exists on disk before
    // chmod marks it executable.
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), 0755);
  }
  // Finds the entry that starts with the name and its equals sign, so a longer name with the same
  // beginning does not match. The "(unset)" answer tells a missing variable from one that is
  // present but empty, as EMOTION_HWND must be without a window.
  static std::string Variable(const platform::shell::LaunchRequest& request, const std::string& name) {
    for (const auto& entry : request.env)
      if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    return "(unset)";
  }
};

TEST_F(Glintface, ItsVariablesGoToTheChildOnly) {
  // The corners become position and size in EMOTION_RECT: 110 - 10 gives width 100 and 70 - 20
  // gives height 50.
  RECT rect{10, 20, 110, 70};
  HANDLE picker = Services()->StartGlintface("Skin\\Dravo\\Billing.Dravo.dat", &rect, nullptr,
                                             "cap", 0, true);
  ASSERT_NE(picker, nullptr);
  const auto launches = platform::shell::RecordedLaunches();
  ASSERT_EQ(launches.size(), 1u);
  const auto& request = launches[0];
  EXPECT_EQ(request.program, m_Dir + "/Glintface.exe");
  EXPECT_EQ(Variable(request, "EMOTION_FILE"), BaseWindowsName() + "\\Skin\\Dravo\\Billing.Dravo.dat");
  EXPECT_EQ(Variable(request, "EMOTION_RECT"), "10, 20, 100, 50");
  EXPECT_EQ(Variable(request, "EMOTION_HWND"), "");
  EXPECT_EQ(Variable(request, "EMOTION_CAPTION"), "cap");
  EXPECT_EQ(Variable(request, "EMOTION_OPAQUE"), "1");
  char value[16];
  // Zero means the variable was not found in this process, so the launch did not pass it on
  // through the parent's own environment.
  EXPECT_EQ(GetEnvironmentVariableA("EMOTION_RECT", value, sizeof value), 0u);
  EXPECT_TRUE(Services()->IsGlintfaceRunning(picker));
  EXPECT_TRUE(Services()->StopGlintface(picker));
  // The handle is gone: asking again answers false and touches nothing.
  EXPECT_FALSE(Services()->IsGlintfaceRunning(picker));
  EXPECT_FALSE(Services()->StopGlintface(picker));
  EXPECT_FALSE(Services()->StopGlintface(reinterpret_cast<HANDLE>(0x1234)));
}

TEST_F(Glintface, ThePickerIsTheProgramFoldersAfterAFileDialogMovedTheCurrentDirectory) {
  const std::string elsewhere = m_Dir + "/records";
  std::filesystem::create_directories(elsewhere);
  // A second picker in the other folder: a lookup through the current directory would succeed
  // there and show up as the wrong path.
  MakeProgram(elsewhere + "/Glintface.exe");
  std::ofstream(elsewhere + "/game.mxq") << "x";
  {
    platform::testing::FileDialogScript dialogs;
    dialogs.Choose(platform::files::ToWindowsName(elsewhere) + "\\game.mxq");
    char file[260] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
  }
  // Confirms that the dialog did move the current directory; without that the path check below
  // would prove nothing.
  ASSERT_EQ(platform::files::CurrentDirectory(), elsewhere);
  RECT rect{0, 0, 1, 1};
  ASSERT_NE(Services()->StartGlintface("f", &rect, m_Window->GetSafeHwnd(), "", 0, false), nullptr);
  const auto launches = platform::shell::RecordedLaunches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].program, m_Dir + "/Glintface.exe");
  EXPECT_EQ(Variable(launches[0], "EMOTION_HWND"),
            std::to_string(reinterpret_cast<uintptr_t>(m_Window->GetSafeHwnd())));
}

TEST_F(Glintface, AFailedStartAnswersNull) {
  platform::shell::SetScriptedLaunchResult(false);
  RECT rect{};
  EXPECT_EQ(Services()->StartGlintface("f", &rect, nullptr, "", 0, true), nullptr);
  // Put back so that the scripted failure does not outlast this test.
  platform::shell::SetScriptedLaunchResult(true);
}

}  // namespace
}  // namespace kv2::testing
