/*
 * Checks the ini lookups against real files in a scratch directory, and the float conversion on
 * its own. The fixture writes a skin file full of special cases and points an IniStore at it. The
 * tests then read through the three Ini calls, rewrite or remove the file between reads, and
 * switch to other file names.
 */
#include "engines/hge/hge_ini.h"

#include <gtest/gtest.h>

#include "engines/hge/pack_test_support.h"
#include "platform/text/gbk.h"

namespace hge {
namespace {

// m_Ini keeps a reference to m_AppDir, so m_AppDir has to be declared before it and outlive it.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = testing::ScratchDir();
    m_AppDir.SetRoot(m_Dir);
    // Board_Offset_X and the GENERAL section both occur twice, the section in another case the
    // second time, so the table below can tell which occurrence is read.
    testing::WriteFile(m_Dir / "Skin/Dravo/Dravo.ini",
                       "; skin layout\r\n"
                       "[GENERAL]\r\n"
                       "Board_Offset_X = 12.5\r\n"
                       "Board_Offset_Y=\r\n"
                       "Chess_Move_Time=abc\r\n"
                       "History_Size=  -7  \r\n"
                       "Big=99999999999\r\n"
                       "Min=-2147483648\r\n"
                       "DATA_FILE=\"Skin\\Dravo\\Dravo.dat\"\r\n"
                       "Quoted=' spaced '\r\n"
                       "Half=\"open\r\n"
                       "CurrSteps_Format=" +
                           GBK_TEXT("第%d步") +
                           "\r\n"
                           "Board_Offset_X=99\r\n"
                           "[users]\r\n"
                           "Image_Width=48\r\n"
                           "[General]\r\n"
                           "Late=1\r\n");
    // The name differs from the file just written in case and separators and is absolute, so each
    // test also depends on the path lookup matching such names.
    m_Ini.SetIniFile(m_Dir.string() + "\\skin\\dravo\\DRAVO.INI");
  }
  std::filesystem::path m_Dir;
  AppDirectory m_AppDir;
  IniStore m_Ini{m_AppDir};
};

TEST_F(IniTest, ProfileSemantics) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  struct Case {
    const char* section;
    const char* key;
    float floatValue;  // with default -1
    int intValue;      // with default -1
    const char* text;  // with default "def"
  } cases[] = {
      {"GENERAL", "Board_Offset_X", 12.5f, 12, "12.5"},  // first of two keys wins
      {"general", "board_offset_x", 12.5f, 12, "12.5"},  // case ignored
      {"GENERAL", "Board_Offset_Y", -1, -1, "def"},      // empty value: default
      {"GENERAL", "Missing", -1, -1, "def"},             // missing key: default
      {"NOSECTION", "Board_Offset_X", -1, -1, "def"},
      {"GENERAL", "Chess_Move_Time", 0, 0, "abc"},  // not a number reads 0
      {"GENERAL", "History_Size", -7, -7, "-7"},    // trimmed
      {"GENERAL", "Big", 99999999999.0f, 2147483647, "99999999999"},
      {"GENERAL", "Min", -2147483648.0f, -2147483647 - 1, "-2147483648"},
      {"GENERAL", "DATA_FILE", 0, 0, "Skin\\Dravo\\Dravo.dat"},  // quotes removed
      {"GENERAL", "Quoted", 0, 0, " spaced "},
      {"GENERAL", "Half", 0, 0, "\"open"},  // unmatched quote kept
      {"USERS", "Image_Width", 48, 48, "48"},
      {"GENERAL", "Late", -1, -1, "def"},  // only the first [GENERAL] counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // The three getters read the same key, so a row shows how one text converts: "99999999999"
    // stays large as a float, stops at 2147483647 as an int and is unchanged as text.
    EXPECT_EQ(m_Ini.Ini_GetFloat(c.section, c.key, -1.0f), c.floatValue);
    EXPECT_EQ(m_Ini.Ini_GetInt(c.section, c.key, -1), c.intValue);
    EXPECT_STREQ(m_Ini.Ini_GetString(c.section, c.key, "def"), c.text);
  }
  // GBK_TEXT gives a std::string, so this compares the bytes and not two pointers. The percent
  // sign must come through as plain text.
  EXPECT_EQ(m_Ini.Ini_GetString("GENERAL", "CurrSteps_Format", ""), GBK_TEXT("第%d步"));
}

// A skin means a finite number; what a float cannot hold reads 0 like any other text that
// is not a number.
TEST(IniValues, FloatsASkinCannotMeanReadZero) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"nan", 0},         {"-NaN", 0},       {"nan(123)", 0},   {"inf", 0},
      {"-Infinity", 0},   {"+inf", 0},       {"1e39", 0},       {"-3.5e38", 0},
      {"1e400", 0},       {"3.4e38", 3.4e38f}, {"-2.5", -2.5f}, {" 12.5px", 12.5f},
      {"1e-50", 0},
  };
  // 1e39 and -3.5e38 fit a double and fail the FLT_MAX check, while 1e400 already fails in
  // from_chars. 1e-50 is a valid double that becomes 0 in the cast to float, and " 12.5px" stops
  // at the p.
  for (const Case& c : cases) EXPECT_EQ(IniStore::ToFloat(c.text), c.value) << c.text;
}

TEST_F(IniTest, FileChangesAreSeenAndMissingFilesGiveDefaults) {
  EXPECT_EQ(m_Ini.Ini_GetInt("USERS", "Image_Width", 0), 48);
  testing::WriteFile(m_Dir / "Skin/Dravo/Dravo.ini", "[USERS]\nImage_Width=64 and more\n");
  // A result of 64 shows that the earlier 48 was not kept, and that the conversion stops at the
  // space after the digits.
  EXPECT_EQ(m_Ini.Ini_GetInt("USERS", "Image_Width", 0), 64);
  std::filesystem::remove(m_Dir / "Skin/Dravo/Dravo.ini");
  // The default is now 5 and not 0, so the answer can only come from the default.
  EXPECT_EQ(m_Ini.Ini_GetInt("USERS", "Image_Width", 5), 5);
  m_Ini.SetIniFile("/etc/passwd");  // outside the application directory
  EXPECT_STREQ(m_Ini.Ini_GetString("root", "x", "def"), "def");
  m_Ini.SetIniFile("");
  EXPECT_EQ(m_Ini.Ini_GetFloat("USERS", "Image_Width", 2.5f), 2.5f);
}

TEST_F(IniTest, LongValuesAreCutAtACharacterBoundary) {
  std::string value = "xx";
  // The value is 402 bytes long. The two leading letters put each character at an even offset, so
  // the 127th takes bytes 254 and 255, of which only the first would fit within 255 bytes.
  for (int i = 0; i < 200; ++i) value += GBK_TEXT("红");
  testing::WriteFile(m_Dir / "long.ini", "[S]\nK=" + value + "\n");
  m_Ini.SetIniFile("long.ini");
  std::string got = m_Ini.Ini_GetString("S", "K", "");
  EXPECT_EQ(got.size(), 254u);  // "xx" and 126 two-byte characters, not half of the 127th
  EXPECT_EQ(got, value.substr(0, 254));
}

}  // namespace
}  // namespace hge
