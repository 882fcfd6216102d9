/*
 * Drives the file dialogs with scripted answers against real files in a temporary folder. A test
 * queues answers on a FileDialogScript, opens its dialogs in the same order, and then checks the
 * result, the recorded request and the current directory. The fixture puts the current directory
 * back afterwards, because a dialog that succeeds may move it.
 */
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/path_map.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::FileDialogScript;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    m_Dir = fs::temp_directory_path() / ("dravo_filedlg_" + std::to_string(getpid()));
    fs::create_directories(m_Dir / "Records");
    std::ofstream(m_Dir / "Records" / "game.rqm") << "x";
    m_SavedCwd = platform::files::CurrentDirectory();
    // The record of shown dialogs outlives a test, so it is emptied here; the check for exactly
    // one entry depends on that.
    platform::ui::ClearShownFileDialogs();
  }
  void TearDown() override {
    // Done before the folder is removed, so the current directory does not point into a deleted
    // folder.
    platform::files::SetCurrentDirectoryPath(m_SavedCwd);
    fs::remove_all(m_Dir);
  }
  std::string Sys(const std::string& rel) const { return m_Dir.string() + "\\" + rel; }
  fs::path m_Dir;
  std::string m_SavedCwd;
};

TEST_F(FileDialogTest, ClassDialogAnswersAddsExtensionAndMovesTheCurrentFolder) {
  FileDialogScript script;
  script.Choose(Sys("RECORDS\\game"));  // any letter case; no extension given
  // The default extension arrives as the pattern "*.rqm", yet the result must be "game.rqm", not
  // "game.*.rqm".
  CFileDialog open(TRUE, "*.rqm", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                   "Chiness Chess Files (*.rqm)|*.rqm|All Files (*.*)|*.*||");
  open.m_ofn.lpstrInitialDir = "C:\\game\\";
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetFileName(), "game.rqm");
  EXPECT_EQ(open.GetFileExt(), "rqm");
  EXPECT_EQ(open.GetFileTitle(), "game");
  EXPECT_EQ(fs::path(platform::files::CurrentDirectory()), m_Dir / "Records");

  auto shown = platform::ui::ShownFileDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].open);
  EXPECT_EQ(shown[0].initialDir, "C:\\game\\");
  ASSERT_EQ(shown[0].filters.size(), 2u);
  EXPECT_EQ(shown[0].filters[0],
            (std::pair<std::string, std::string>{"Chiness Chess Files (*.rqm)", "*.rqm"}));
  EXPECT_EQ(shown[0].filters[1].second, "*.*");
}

TEST_F(FileDialogTest, RefusalsAnswerAsCancelled) {
  FileDialogScript script;
  script.Choose(Sys("Records\\missing.rqm"));  // must exist, does not
  script.Cancel();
  CFileDialog open(TRUE, "rqm", nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  CFileDialog cancelled(FALSE, "rqm");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

  // The raw form with a caller's buffer that is too small for the answer.
  char small[8] = {};
  // The written \0 at the end closes the pattern text, and the literal's own NUL is the empty text
  // that ends the list.
  const char filter[] = "\xd6\xd0\xb9\xfa\xcf\xf3\xc6\xe5(*.xq)\0*.xq;\0";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = small;
  ofn.nMaxFile = sizeof small;
  ofn.lpstrDefExt = "xq";
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // This file exists, so the refusal comes from the 8-byte buffer: "Records\game.rqm" alone needs
  // 16 bytes and a NUL.
  script.Choose(Sys("Records\\game.rqm"));
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(small[0], 0);  // untouched
  FileDialogScript none;   // no answers left: cancelled
  char buf[MAX_PATH] = {};
  ofn.lpstrFile = buf;
  ofn.nMaxFile = sizeof buf;
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(none.Shown(), 1u);
  EXPECT_EQ(script.Shown(), 3u);
}

}  // namespace
