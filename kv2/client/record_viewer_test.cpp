// Handing a record to the viewer: a running viewer gets WM_COPYDATA (once per 1500 ms of
// presses, a hung one given up on), otherwise the viewer program is started with the path as
// one argument; and the ".mxq" file type registered once.
#include "kv2/client/record_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "kv2/client/record_file_type.h"
#include "kv2/client/testing/fake_record_viewer.h"
#include "platform/files/path_map.h"
#include "platform/registry/registry_api.h"
#include "platform/registry/registry_store.h"
#include "platform/shell/launcher.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/win/win_constants.h"

namespace {

namespace fs = std::filesystem;
using kv2::testing::FakeRecordViewer;

// Gives each test its own temporary directory and a fresh platform state. Launches are recorded
// rather than run, so a test can look at what would have been started.
class RecordViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ResetThisThread();
    // The time of the last accepted press is kept outside the fixture, so without this a press in
    // one test could swallow the first press of the next.
    ResetViewHistoryDebounce();
    platform::shell::SetLaunchMode(platform::shell::LaunchMode::kRecord);
    platform::shell::ClearRecordedLaunches();
    char pattern[] = "/tmp/kv2-viewer-XXXXXX";
    // mkdtemp writes the final name over the X's, which is why pattern is a writable array and not
    // a pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directory(dir / "tmp");
    platform::files::SetTempDirectory((dir / "tmp").string());
    // Ends in a backslash because the program name is appended to it directly: the launch test
    // expects base + "Dravo.exe".
    base = platform::files::ToWindowsName(dir.string()) + "\\";
    writes = 0;
  }
  void TearDown() override {
    platform::testing::ResetThisThread();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(dir, ec);
  }
  // The record writer as the scene gives it: counts and writes a small file.
  std::function<bool(const char*)> Writer() {
    // The returned function captures this, so it may be used only while the fixture lives. It
    // reports success and keeps the path for comparison with what the viewer received.
    return [this](const char* path) {
      ++writes;
      lastWritten = path;
      return true;
    };
  }
  void MakeFakeViewerProgram() {
    const fs::path exe = dir / "Dravo.exe";
    std::ofstream(exe) << "#!/bin/sh\n";
    fs::permissions(exe, fs::perms::owner_all);
  }
  fs::path dir;
  std::string base;
  int writes = 0;
  std::string lastWritten;
};

TEST_F(RecordViewerTest, ARunningViewerGetsTheZeroPaddedPath) {
  FakeRecordViewer viewer;
  // A made-up handle: the test only compares its value, which has to come back as the sender.
  HWND engine = reinterpret_cast<HWND>(0x1234);
  ASSERT_TRUE(ViewGameRecord(true, Writer(), engine, base.c_str()));
  const auto got = viewer.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].dwData, 0u);
  // The block is 260 bytes whatever the length of the path.
  EXPECT_EQ(got[0].cbData, 260u);
  EXPECT_EQ(got[0].sender, reinterpret_cast<WPARAM>(engine));
  EXPECT_EQ(got[0].Path(), lastWritten);
  EXPECT_NE(lastWritten.find("MXQ"), std::string::npos);
  // Starts at the path's terminator and runs to the end of the block, so leftover bytes behind a
  // short path would fail here.
  for (size_t i = lastWritten.size(); i < got[0].bytes.size(); ++i) EXPECT_EQ(got[0].bytes[i], 0);
  EXPECT_TRUE(platform::shell::RecordedLaunches().empty());
}

TEST_F(RecordViewerTest, PressesWithin1500MsHandOverOnce) {
  FakeRecordViewer viewer;
  struct Step {
    uint64_t advanceMs;
    bool accepted;
  };
  // 0 ms, 1499 ms later, 1 ms later (1500 after the first), 1499 later.
  const Step steps[] = {{0, true}, {1499, false}, {1, true}, {1499, false}};
  size_t handed = 0;
  for (const Step& s : steps) {
    platform::clock::AdvanceWithoutDispatch(s.advanceMs);
    EXPECT_EQ(ViewGameRecord(true, Writer(), nullptr, base.c_str()), s.accepted);
    handed += s.accepted ? 1 : 0;
    EXPECT_EQ(viewer.Received().size(), handed);
  }
  // Four presses but two writes: a refused press returns before the writer is called.
  EXPECT_EQ(writes, 2);
}

TEST_F(RecordViewerTest, NoGameOnTheBoardHandsAnEmptyPath) {
  FakeRecordViewer viewer;
  // With false as first argument the writer is not called, yet the call succeeds and the viewer
  // still gets a full block, all zeros.
  ASSERT_TRUE(ViewGameRecord(false, Writer(), nullptr, base.c_str()));
  EXPECT_EQ(writes, 0);
  const auto got = viewer.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].bytes, std::vector<uint8_t>(260, 0));
}

TEST_F(RecordViewerTest, AHungViewerIsGivenUp) {
  FakeRecordViewer viewer(FakeRecordViewer::Mode::kNeverAnswers);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(HandRecordToViewer("C:\\a.mxq", nullptr, base.c_str()));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The 3000 ms on top of the timeout leaves room for a slow machine while still catching a wait
  // that does not end.
  EXPECT_LT(waited, std::chrono::milliseconds(kRecordViewerTimeoutMs + 3000));
  EXPECT_TRUE(viewer.Received().empty());
  EXPECT_TRUE(platform::shell::RecordedLaunches().empty()) << "a running viewer is not doubled";
}

TEST_F(RecordViewerTest, WithoutAViewerTheProgramStartsWithThePathAsOneArgument) {
  MakeFakeViewerProgram();
  // A blank in the directory name makes a path that was passed unquoted fall apart into several
  // arguments.
  fs::create_directory(dir / "tmp" / "with blanks");
  platform::files::SetTempDirectory((dir / "tmp" / "with blanks").string());
  ASSERT_TRUE(ViewGameRecord(true, Writer(), nullptr, base.c_str()));
  const auto launches = platform::shell::RecordedLaunches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].api, "ShellExecuteA");
  EXPECT_EQ(launches[0].target, base + "Dravo.exe");
  EXPECT_EQ(launches[0].show, SW_SHOW);
  // The program and the path; split at the blank, the path would make this three or more.
  ASSERT_EQ(launches[0].argv.size(), 2u);
  // The writer is given the path in GBK while recorded arguments are UTF-8, hence the conversion.
  EXPECT_EQ(launches[0].argv[1], platform::text::GbkToUtf8(lastWritten));
  EXPECT_NE(launches[0].argv[1].find("with blanks"), std::string::npos);
}

TEST_F(RecordViewerTest, NoTemporaryFileNoHandOver) {
  FakeRecordViewer viewer;
  // This directory is never created, so no temporary file can be made there, and the call has to
  // fail before both the writer and the hand-over.
  platform::files::SetTempDirectory((dir / "missing").string());
  EXPECT_FALSE(ViewGameRecord(true, Writer(), nullptr, base.c_str()));
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(viewer.Received().empty());
}

TEST(RecordFileType, IsRegisteredOnceWithQuotedCommand) {
  platform::registry::UseMemoryStore();
  const std::string base = "C:\\Program Files\\Dravo\\";
  ASSERT_TRUE(RegisterRecordFileType(base.c_str()));
  auto value = [](const std::string& key) {
    // The empty value name asks for the key's default value.
    auto v = platform::registry::GetValue("HKEY_CLASSES_ROOT\\" + key, "");
    // Going through c_str() drops the terminator that is stored as part of the data.
    return v ? std::string(v->data.c_str()) : std::string("<missing>");
  };
  EXPECT_EQ(value(".mxq"), "mxq_MorrowGame");
  EXPECT_EQ(value("mxq_MorrowGame"), platform::text::Utf8ToGbk("Morrow（中国象棋）打谱文件"));
  EXPECT_EQ(value("mxq_MorrowGame\\DefaultIcon"), base + "Dravo.exe,1");
  EXPECT_EQ(value("mxq_MorrowGame\\Shell\\Open\\Command"), "\"" + base + "Dravo.exe\" \"%1\"");
  auto stored = platform::registry::GetValue("HKEY_CLASSES_ROOT\\.mxq", "");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, REG_SZ);
  // The stored size includes the terminating zero: 14 characters and 1 make 15.
  EXPECT_EQ(stored->data.size(), std::string("mxq_MorrowGame").size() + 1);

  // Another program's association (or a changed one) is never written over.
  platform::registry::SetValue("HKEY_CLASSES_ROOT\\mxq_MorrowGame\\DefaultIcon",
                               {"", REG_SZ, std::string("other,0\0", 8)});
  // Reports success although the base differs and the values checked below stay as they were; the
  // open command still names the first base.
  ASSERT_TRUE(RegisterRecordFileType("D:\\elsewhere\\"));
  EXPECT_EQ(value("mxq_MorrowGame\\DefaultIcon"), "other,0");
  EXPECT_EQ(value("mxq_MorrowGame\\Shell\\Open\\Command"), "\"" + base + "Dravo.exe\" \"%1\"");
  platform::registry::ReloadStore();
}

}  // namespace
