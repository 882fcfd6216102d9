/*
 * Takes a description file through the whole sequence a client uses: ask for the size, copy the
 * block, then query the fixed information, the translations and the strings. A second test covers
 * programs that have no description and a buffer that is no version block.
 */
#include "platform/files/version_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/files/files_fixture.h"
#include "platform/text/gbk.h"

namespace platform::files {
namespace {

using VersionInfoTest = testing::BaseDirTest;

// The second translation is listed with a space and in lower case while its section is in upper
// case, so trimming and case folding are both exercised.
TEST_F(VersionInfoTest, BlockFromTheDescriptionBesideTheProgram) {
  Write("Hall.exe.version", text::Utf8ToGbk("[Version]\r\n"
                                            "FileVersion=2.0.1.5\r\n"
                                            "ProductVersion=3.4\r\n"
                                            "Translation=040904E4, 080404b0\r\n"
                                            "[040904E4]\r\n"
                                            "FileVersion=2.0.1.5 en\r\n"
                                            "[080404B0]\r\n"
                                            "FileVersion=2.0.1.5\r\n"
                                            "CompanyName=中国象棋\r\n"));
  std::string hall = Win() + "\\Hall.exe";  // "%sHall.exe" with the base directory
  // A nonzero start shows that the size call really writes 0 to the handle.
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeA(hall.c_str(), &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<unsigned char> block(size);
  // One byte too few must be refused; the exact size on the next line is enough.
  EXPECT_FALSE(GetFileVersionInfoA(hall.c_str(), 0, size - 1, block.data()));
  ASSERT_TRUE(GetFileVersionInfoA(hall.c_str(), 0, size, block.data()));

  LPVOID p = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &p, &len));
  ASSERT_EQ(len, 52u);
  VS_FIXEDFILEINFO fixed;
  // Copying out avoids relying on the alignment of a pointer into a byte vector.
  std::memcpy(&fixed, p, sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00020000u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00010005u);
  // "3.4" has only two numbers, and they fill the high and low halves of MS.
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00030004u);

  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len));
  ASSERT_EQ(len, 8u);
  DWORD entries[2];
  std::memcpy(entries, p, sizeof entries);
  EXPECT_EQ(entries[0], 0x04E40409u);  // language low, code page high
  EXPECT_EQ(entries[1], 0x04B00804u);

  // The last two queries miss for different reasons: a key absent from a listed translation, and a
  // translation never listed.
  const struct {
    const char* query;
    const char* expect;  // nullptr: not found
  } cases[] = {
      {"\\StringFileInfo\\080404B0\\FileVersion", "2.0.1.5"},
      {"\\stringfileinfo\\080404b0\\fileversion", "2.0.1.5"},
      {"\\StringFileInfo\\040904E4\\FileVersion", "2.0.1.5 en"},
      {"\\StringFileInfo\\080404B0\\CompanyName", "中国象棋"},
      {"\\StringFileInfo\\080404B0\\ProductName", nullptr},
      {"\\StringFileInfo\\00000000\\FileVersion", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    bool found = VerQueryValueA(block.data(), c.query, &p, &len);
    ASSERT_EQ(found, c.expect != nullptr);
    if (!found) continue;
    // Values keep the bytes of the file, so the expected text is converted to GBK too. The company
    // name takes 8 bytes there and reports a length of 9.
    std::string expect = text::Utf8ToGbk(c.expect);
    EXPECT_EQ(std::string(static_cast<const char*>(p)), expect);
    EXPECT_EQ(len, expect.size() + 1);
  }
}

TEST_F(VersionInfoTest, ProgramWithoutDescriptionHasNoBlock) {
  Write("Hall.exe", "binary");
  EXPECT_EQ(GetFileVersionInfoSizeA(Win("Hall.exe").c_str(), nullptr), 0u);
  EXPECT_EQ(GetFileVersionInfoSizeA(Win("Missing.exe").c_str(), nullptr), 0u);
  char buf[64] = {};
  EXPECT_FALSE(GetFileVersionInfoA(Win("Hall.exe").c_str(), 0, sizeof buf, buf));
  LPVOID p = nullptr;
  UINT len = 0;
  // The failed call above copied nothing, so buf is still all zeros and fails the magic check.
  EXPECT_FALSE(VerQueryValueA(buf, "\\", &p, &len));  // not a block
  // This holds as long as no test run earlier in the process calls SetUserDefaultLanguage.
  EXPECT_EQ(GetUserDefaultLangID(), 0x0804);
}

}  // namespace
}  // namespace platform::files
