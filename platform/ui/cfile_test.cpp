/*
 * Runs CFile against real files in a temporary directory, checking results both through CFile and
 * through std::filesystem. Each test builds its own paths with Sys and relies on the fixture to
 * create and remove the tree.
 */
#include "platform/ui/cfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text/gbk.h"

namespace {

namespace fs = std::filesystem;

class CFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    m_Dir = fs::temp_directory_path() / ("dravo_cfile_" + std::to_string(getpid()));
    fs::create_directories(m_Dir / "Dravo" / u8"棋谱");
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  // Joins with a backslash after a Linux root, so each path also exercises mixed separators.
  std::string Sys(const std::string& rel) { return m_Dir.string() + "\\" + rel; }
  fs::path m_Dir;
};

TEST_F(CFileTest, WriteReadSeekAndLength) {
  std::string path = Sys("DRAVO\\" + GBK_TEXT("棋谱") + "\\a.rqm");  // case differs on disk
  {
    // The inner scope closes the writer, putting its bytes on disk before the second handle opens.
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    // The literal is split because \x would otherwise swallow the hex digits "abcdef"; 1 + 7 bytes
    // make 8.
    f.Write(
        "\x01"
        "abcdefg",
        8);
  }
  EXPECT_TRUE(fs::exists(m_Dir / "Dravo" / u8"棋谱" / "a.rqm"));
  CFile f(path.c_str(), CFile::modeRead);
  EXPECT_EQ(f.GetLength(), 8u);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, 16), 8u);
  EXPECT_EQ(std::string(buf, 8), std::string("\x01"
                                             "abcdefg",
                                             8));
  EXPECT_EQ(f.Read(buf, 16), 0u);
  // 8 - 3 = 5, and offset 5 holds 'e' because the \x01 byte takes offset 0.
  EXPECT_EQ(f.Seek(-3, CFile::end), 5u);
  EXPECT_EQ(f.Read(buf, 1), 1u);
  EXPECT_EQ(buf[0], 'e');
}

TEST_F(CFileTest, NoTruncateKeepsContent) {
  std::string path = Sys("k.txt");
  std::ofstream(m_Dir / "k.txt") << "keep";
  CFile f;
  ASSERT_TRUE(
      f.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
  EXPECT_EQ(f.GetLength(), 4u);
  // The file opens at position 0, where the write would replace the 'k' instead of appending.
  f.SeekToEnd();
  f.Write("!", 1);
  EXPECT_EQ(f.GetLength(), 5u);
}

TEST_F(CFileTest, FailuresAreReportedNotSwallowed) {
  CFileException e;
  CFile f;
  EXPECT_FALSE(f.Open(Sys("missing.bin").c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(f.Open("", CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::badPath);
  EXPECT_THROW(CFile(Sys("nodir\\x.bin").c_str(), CFile::modeCreate | CFile::modeWrite),
               CFileException);
  EXPECT_THROW(f.Write("x", 1), CFileException);  // not open
  // &e only serves as a non-null buffer; the closed file leaves it untouched.
  EXPECT_EQ(f.Read(&e, 1), 0u);
  // Writing to a read-only handle fails loudly.
  std::ofstream(m_Dir / "r.bin") << "r";
  CFile r(Sys("r.bin").c_str(), CFile::modeRead);
  // Buffered output may fail at either call, so both stand inside the expectation.
  EXPECT_THROW(
      {
        r.Write("abc", 3);
        r.Flush();
      },
      CFileException);
}

}  // namespace
