/*
 * Checks the profile calls end to end on real files in a test folder: a test writes an ini file,
 * goes through the public calls and compares the answers or the file's exact bytes. Tables carry
 * the reading, writing and refusal cases, one call to a row. The remaining tests cover what needs
 * several steps, such as key order over successive writes, the folder of relative names, and
 * cached text after an outside change.
 */
#include "platform/files/profile_api.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/files/file_api.h"
#include "platform/files/files_fixture.h"
#include "platform/text/gbk.h"

namespace platform::files {
namespace {

using testing::BaseDirTest;

class ProfileTest : public BaseDirTest {
 protected:
  // The letter case differs from the "skin/dravo/setup.ini" that the tests write, so they pass
  // only if the name mapping finds files regardless of case.
  std::string Setup() const { return Win("skin/Dravo/Setup.ini"); }
};

// Lines here are paired with table rows below. ENABLEMUSIC stands only in a comment and in the
// second [gamesetup], so a reader that took comments for keys, or merged sections of the same
// name, would return 1 instead of the default.
const char kSetupIni[] =
    "[GAMESETUP]\r\n"
    "ENABLESOUND=1\r\n"
    "Empty=\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "  Padded   =   value with spaces   \r\n"
    "Num=12abc\r\n"
    "Neg=-5\r\n"
    "Hex=0x1F\r\n"
    "Text=abc\r\n"
    "Big=4294967297\r\n"
    "Eq=a=b\r\n"
    "; ENABLEMUSIC=1\r\n"
    "[gamesetup]\r\n"
    "ENABLESOUND=0\r\n"
    "ENABLEMUSIC=1\r\n"
    "[URL]\r\n"
    "ShopPage2=http://shop/?g=%GAMEENAME%\r\n";

struct StringCase {
  const char* what;
  std::string section;
  std::string key;
  // A pointer rather than a string, because a null default is one of the cases.
  const char* defaultText;
  DWORD size;
  // Its length is also the expected return value, which does not count the terminator.
  std::string expect;
};

TEST_F(ProfileTest, ReadsStringsLikeWindows) {
  // The GBK key is the bytes 0x81 0x41 and the lookup that must fail uses 0x81 0x61. The trail
  // bytes are 'A' and 'a', so folding byte by byte would wrongly match them.
  Write("skin/dravo/setup.ini", std::string(kSetupIni) + text::Utf8ToGbk("[中文]\r\n丄=值\r\n"));
  const StringCase cases[] = {
      {"plain value", "GAMESETUP", "ENABLESOUND", "d", 260, "1"},
      {"section and key ignore case", "GameSetup", "enablesound", "d", 260, "1"},
      {"first of two sections counts", "GAMESETUP", "ENABLEMUSIC", "d", 260, "d"},
      {"missing key", "GAMESETUP", "Nothing", "def", 260, "def"},
      {"missing section", "NOSECTION", "ENABLESOUND", "def", 260, "def"},
      {"default loses trailing blanks", "GAMESETUP", "Nothing", "def  ", 260, "def"},
      {"null default", "GAMESETUP", "Nothing", nullptr, 260, ""},
      {"empty value is not missing", "GAMESETUP", "Empty", "def", 260, ""},
      {"double quotes removed, inside kept", "GAMESETUP", "Quoted", "", 260, "  spaced  "},
      {"single quotes removed", "GAMESETUP", "Single", "", 260, "x"},
      {"mismatched quotes kept", "GAMESETUP", "Mismatch", "", 260, "\"abc'"},
      {"key and value trimmed", "GAMESETUP", "padded", "", 260, "value with spaces"},
      {"value keeps later '='", "GAMESETUP", "Eq", "", 260, "a=b"},
      {"GBK section and key", GBK_TEXT("中文"), GBK_TEXT("丄"), "", 260, GBK_TEXT("值")},
      {"trail bytes do not fold case", GBK_TEXT("中文"), GBK_TEXT("乤"), "no", 260, "no"},
      {"cut to the buffer", "URL", "ShopPage2", "", 5, "http"},
      {"one-byte buffer", "URL", "ShopPage2", "", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char buf[260];
    // With 'Z' in each byte, a terminator can only be there because the call wrote it.
    std::memset(buf, 'Z', sizeof buf);
    DWORD n = GetPrivateProfileStringA(c.section.c_str(), c.key.c_str(), c.defaultText, buf, c.size,
                                       Setup().c_str());
    EXPECT_EQ(std::string(buf), c.expect);
    EXPECT_EQ(n, c.expect.size());
  }
  // No file exists under this name. The answer 8 is the length of "fallback".
  char buf[16] = "unchanged";
  EXPECT_EQ(
      GetPrivateProfileStringA("A", "B", "fallback", buf, sizeof buf, Win("none.ini").c_str()), 8u);
  EXPECT_STREQ(buf, "fallback");
}

// The default is for missing keys and empty values only: "Text" has default 9 yet reads 0. "Big"
// is 4294967297, which is 2^32 + 1 and so wraps to 1.
TEST_F(ProfileTest, ReadsIntegersLikeWindows) {
  Write("skin/dravo/setup.ini", kSetupIni);
  const struct {
    const char* key;
    INT defaultValue;
    UINT expect;
  } cases[] = {
      {"ENABLESOUND", 0, 1},
      {"Nothing", 7, 7},                  // missing key
      {"Empty", 7, 7},                    // empty value reads as missing
      {"Num", 0, 12},                     // leading digits
      {"Neg", 0, static_cast<UINT>(-5)},  // negative
      {"Hex", 0, 31},                     // "0x" prefix
      {"Text", 9, 0},                     // not a number
      {"Quoted", 9, 0},                   // quotes removed, then blanks and text
      {"Big", 0, 1},                      // wraps to 32 bits
      {"ENABLE3DBOARD", 1, 1},            // the client's default for a missing 3D key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", c.key, c.defaultValue, Setup().c_str()), c.expect)
        << c.key;
  }
  // The default 5 differs from the 1 stored in setup.ini, so an answer from the wrong file would
  // show.
  EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", "ENABLESOUND", 5, Win("none.ini").c_str()), 5u);
}

struct WriteCase {
  const char* what;
  std::string before;  // nullptr-like: empty with `missing`
  // Tells an absent file from an existing empty one, which an empty `before` could not.
  bool missing;
  const char* section;
  // Null here, with a null value, asks for the whole section to be deleted.
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(ProfileTest, WritesChangeOnlyWhatTheyTouch) {
  // Two sections with a blank line between them, so that rows show whether the gap and the section
  // not named survive an edit.
  const std::string two = "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n";
  const WriteCase cases[] = {
      {"existing key changed in place", two, false, "A", "x", "9",
       "[A]\r\nx=9\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
      {"key spelling of the file kept", two, false, "a", "X", "5",
       "[A]\r\nx=5\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
      {"new key after the section's last line", two, false, "A", "new", "v",
       "[A]\r\nx=1\r\ny=2\r\nnew=v\r\n\r\n[B]\r\nz=3\r\n"},
      {"new section at the end", two, false, "C", "k", "v", two + "[C]\r\nk=v\r\n"},
      {"key deleted", two, false, "A", "x", nullptr, "[A]\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"},
      {"section deleted", two, false, "B", nullptr, nullptr, "[A]\r\nx=1\r\ny=2\r\n\r\n"},
      {"LF file stays LF", "[A]\nx=1\n", false, "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"no final newline", "[A]\r\nx=1", false, "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"comments and odd lines kept", "; c\r\n[A]\r\n  junk\r\nx = 1 \r\n", false, "A", "y", "2",
       "; c\r\n[A]\r\n  junk\r\nx = 1 \r\ny=2\r\n"},
      {"GBK bytes pass through", GBK_TEXT("[TEXT]\r\n先手=红方\r\n"), false, "TEXT",
       GBK_TEXT("本方颜色").c_str(), GBK_TEXT("黑方").c_str(),
       GBK_TEXT("[TEXT]\r\n先手=红方\r\n本方颜色=黑方\r\n")},
      {"missing file created", "", true, "GAMESETUP", "ENABLESOUND", "1",
       "[GAMESETUP]\r\nENABLESOUND=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without the previous row's file, which the "missing file created" row
    // depends on.
    std::filesystem::remove(std::filesystem::path(base_) / "w.ini");
    if (!c.missing) Write("w.ini", c.before);
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, Win("w.ini").c_str()));
    // Compares raw bytes, so a changed line ending or lost blank in an untouched line fails the
    // row.
    EXPECT_EQ(Read("w.ini"), c.after);
  }
}

// The writes alternate between sections. When FIRST arrives, [TEXT] already follows [DATA], so the
// key has to go in after DATE and not at the end of the file. "DATE" and "Date" are equal as names
// but stay apart because a key is looked up within its own section.
TEST_F(ProfileTest, RecordKeysStandInTheOrderWritten) {
  std::string file = Win("rec.mxq");
  const char* keys[][3] = {{"DATA", "DATE", "2026-01-02 03:04:05"},
                           {"TEXT", "Date", "x"},
                           {"DATA", "FIRST", "1"},
                           {"TEXT", "First", "y"},
                           {"DATA", "Step_1", "9,1,7,2"}};
  for (auto& k : keys) ASSERT_TRUE(WritePrivateProfileStringA(k[0], k[1], k[2], file.c_str()));
  EXPECT_EQ(Read("rec.mxq"),
            "[DATA]\r\nDATE=2026-01-02 03:04:05\r\nFIRST=1\r\nStep_1=9,1,7,2\r\n"
            "[TEXT]\r\nDate=x\r\nFirst=y\r\n");
}

// A row whose text got through would show up on the next read as an added key or section, or as a
// key of another name.
TEST_F(ProfileTest, RefusesWritesThatWouldInjectLines) {
  const std::string before = "[A]\r\nname=old\r\n";
  Write("r.ini", before);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"A", "name", "evil\r\n[DATA]\r\nRESULT=1"},
      {"A", "name", "evil\nRESULT=1"},
      {"A", "RESULT=1\r\nx", "v"},
      {"A", "k=v", "v"},
      {"A", "[DATA]", "v"},
      {"A]\r\n[B", "k", "v"},
      {"A]x", "k", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, Win("r.ini").c_str()))
        << c.value;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // One check after all rows is enough, since any write that got through would have left its mark
  // in the file.
  EXPECT_EQ(Read("r.ini"), before);
}

TEST_F(ProfileTest, WriteFailuresAreReported) {
  Write("ro.ini", "[A]\r\nx=1\r\n");
  // Only the owner's read bit remains. The call must refuse by the mode itself, because root could
  // still open the file for writing.
  std::filesystem::permissions(std::filesystem::path(base_) / "ro.ini",
                               std::filesystem::perms::owner_read);
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "2", Win("ro.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Read("ro.ini"), "[A]\r\nx=1\r\n");

  // The folder does not exist, and the call does not create it.
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "2", Win("no/dir/x.ini").c_str()));
  // Deleting from a missing file succeeds without creating it.
  EXPECT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, Win("gone.ini").c_str()));
  EXPECT_FALSE(Has("gone.ini"));
}

TEST_F(ProfileTest, RelativeNamesLiveInTheBaseDirectory) {
  // Written only to make the "data" folder exist for the change of directory.
  Write("data/keep.txt", "");
  ASSERT_TRUE(SetCurrentDirectoryA("data"));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", "config.ini"));
  EXPECT_TRUE(Has("config.ini"));
  EXPECT_FALSE(Has("data/config.ini"));
  char buf[8];
  // File, section and key are all spelled in another case than they were written. The answer is
  // the length of "v".
  EXPECT_EQ(GetPrivateProfileStringA("s", "K", "", buf, sizeof buf, "CONFIG.INI"), 1u);
}

TEST_F(ProfileTest, SeesChangesMadeBehindItsBack) {
  Write("c.ini", "[A]\r\nx=1\r\n");
  // This read puts the file into the cache, which the second read must not answer from.
  EXPECT_EQ(GetPrivateProfileIntA("A", "x", 0, Win("c.ini").c_str()), 1u);
  {
    // Opening with ios::in as well keeps the content instead of truncating it.
    std::ofstream out(std::filesystem::path(base_) / "c.ini", std::ios::binary | std::ios::in);
    // "[A]" and its CR LF take bytes 0 to 4 and "x=" bytes 5 and 6, so the digit is at 7.
    out.seekp(7);
    out << '2';  // same size, same inode
  }
  auto p = std::filesystem::path(base_) / "c.ini";
  // Both writes can fall within one tick of the file clock. With size and inode unchanged, the
  // time is all that tells the versions apart, so it is moved on explicitly.
  std::filesystem::last_write_time(p,
                                   std::filesystem::last_write_time(p) + std::chrono::seconds(1));
  EXPECT_EQ(GetPrivateProfileIntA("A", "x", 0, Win("c.ini").c_str()), 2u);
}

TEST_F(ProfileTest, EnumerationForms) {
  Write("e.ini", "[One]\r\na=1\r\nb=2\r\n[two]\r\n[ONE]\r\nc=3\r\n");
  char buf[64];
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, Win("e.ini").c_str());
  // The answer 8 leaves out the closing zero, so n + 1 takes in all 9 bytes. [ONE] repeats [One]
  // and is listed once.
  EXPECT_EQ(std::string(buf, n + 1), std::string("One\0two\0", 9));
  n = GetPrivateProfileStringA("one", nullptr, "", buf, sizeof buf, Win("e.ini").c_str());
  // Key c stands under the second header of that name and is not listed.
  EXPECT_EQ(std::string(buf, n + 1), std::string("a\0b\0", 5));
  n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, 5, Win("e.ini").c_str());
  // Two bytes of the five are kept for the zeros, which leaves room for "One" alone.
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(buf, 5), std::string("One\0\0", 5));
}

}  // namespace
}  // namespace platform::files
