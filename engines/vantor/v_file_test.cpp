/*
 * Writes a file through VFile, reads it back in pieces and tries opens that must fail, using names
 * whose letter case differs from the disk's.
 */
#include "engines/vantor/v_file.h"

#include "engines/vantor/vantor_test_fixture.h"

namespace {

using vantor::test::VantorTest;

class FileTest : public VantorTest {};

TEST_F(FileTest, WriteThenReadBackWithShortReadsVisible) {
  VFile f;
  ASSERT_EQ(f.Open("Records\\game.xq", VFile::kWrite), -1);  // no such folder yet
  std::filesystem::create_directories(m_Dir / "Records");
  ASSERT_EQ(f.Open("RECORDS\\game.xq", VFile::kWrite), 0);
  const char data[] = "abcdef";
  EXPECT_EQ(f.Write(data, 6), 6u);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_TRUE(std::filesystem::exists(m_Dir / "Records/game.xq"));

  ASSERT_EQ(f.Open("records/GAME.xq", VFile::kRead), 0);
  EXPECT_EQ(f.GetSize(), 6u);
  // The zeros beyond the six bytes read end the string for the comparison below.
  char back[10] = {};
  EXPECT_EQ(f.Read(back, 4), 4u);
  EXPECT_EQ(f.Read(back + 4, 4), 2u);  // only two were left
  EXPECT_STREQ(back, "abcdef");
  EXPECT_EQ(f.Read(back, 1), 0u);
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  // A closed file reads 0 bytes, the same answer as at the end of the file.
  EXPECT_EQ(f.Read(back, 1), 0u);

  EXPECT_EQ(f.Open("records\\game.xq", 3), -1);  // only modes 1 and 2
  EXPECT_EQ(f.Open(nullptr, VFile::kRead), -1);
  EXPECT_EQ(f.Open("missing.xq", VFile::kRead), -1);
}

}  // namespace
