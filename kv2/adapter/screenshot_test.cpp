// The screenshot saver (the screen as a JPEG under "Snap", named after the time, the game and
// the hall program's version; the bitmap kept when the conversion fails) and the version
// reader's choice of translation.
#include "kv2/adapter/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/file_version_info.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/window.h"

namespace kv2::testing {
namespace {

namespace fs = std::filesystem;

// Fixes what goes into the saver's file name and picture: the clock, the screen size and the
// version text. With them fixed, the tests can compare whole paths and byte counts.
class Screenshot : public AdapterFixture {
 protected:
  void SetUp() override {
    AdapterFixture::SetUp();
    // Single-digit parts show that the name is not zero-padded: the stem begins 2011-3-5-9-7-2-45.
    SYSTEMTIME march{};
    march.wYear = 2011;
    march.wMonth = 3;
    march.wDay = 5;
    march.wHour = 9;
    march.wMinute = 7;
    march.wSecond = 2;
    march.wMilliseconds = 45;
    platform::clock::UseVirtualTime(platform::clock::kDefaultStartMs, march);
    // An odd width makes a 16-bit row 2046 bytes, which is no multiple of 4, so a mistake in the
    // row padding would show.
    platform::win::SetScreenSize(1023, 600);
  }
  void TearDown() override {
    // The screen size is set through a free function and not held by the fixture, so it is put
    // back for whatever runs next.
    platform::win::SetScreenSize(1280, 1024);
    AdapterFixture::TearDown();
  }
  void WriteVersion(const std::string& body) {
    // The version reader finds this text beside the name Hall.exe; without it, Open fails.
    std::ofstream(m_Dir + "/Hall.exe.version") << body;
  }
  static std::string Version(const std::string& v) {
    // The section name must equal the Translation entry, as the per-language FileVersion is looked
    // up there.
    return "[Version]\nFileVersion=" + v + "\nTranslation=080404B0\n[080404B0]\nFileVersion=" + v + "\n";
  }
  // A red top-level window at (100, 50), 40 x 30.
  static HWND RedWindow() {
    // Covers columns 100 to 139 and rows 50 to 79 of the screen.
    HWND hwnd = CreateWindowExA(0, platform::ui::DefaultWndClassName(), "", WS_POPUP | WS_VISIBLE,
                                100, 50, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(hwnd);
    RECT r{0, 0, 40, 30};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(hwnd, dc);
    return hwnd;
  }
};

TEST_F(Screenshot, AnOddWidthScreenIsSavedWholeAsJpeg) {
  WriteVersion(Version("2.0.1.5"));
  HWND red = RedWindow();
  const std::string path = gfunc_SaveScreenShot("Dravo");
  // The window may go now, since the picture has already been saved.
  DestroyWindow(red);
  const std::string expected =
      platform::files::ToWindowsName(m_Dir) + "\\Snap\\2011-3-5-9-7-2-45_Dravo-2.0.1.5.jpg";
  EXPECT_EQ(path, expected);
  const std::string onDisk = m_Dir + "/Snap/2011-3-5-9-7-2-45_Dravo-2.0.1.5.jpg";
  ASSERT_TRUE(fs::exists(onDisk));
  // The intermediate bitmap must be gone once the conversion has succeeded.
  EXPECT_FALSE(fs::exists(m_Dir + "/Snap/2011-3-5-9-7-2-45_Dravo-2.0.1.5.bmp"));
  std::vector<uint8_t> bytes;
  std::string error;
  platform::gfx::Surface picture;
  ASSERT_TRUE(platform::gfx::ReadFileBytes(onDisk, bytes, error));
  ASSERT_TRUE(platform::gfx::DecodeJpeg(bytes, picture, error)) << error;
  EXPECT_EQ(picture.Width(), 1023);
  EXPECT_EQ(picture.Height(), 600);
  // Shift 16 picks red and shift 8 green from the ARGB value.
  auto channel = [](uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); };
  // The middle of the red window, 20 columns and 15 rows from its corner, well away from edges
  // that JPEG would blur.
  const uint32_t inside = picture.At(120, 65);
  // JPEG is lossy, so the colours are checked against limits and not for equality.
  EXPECT_GT(channel(inside, 16), 220);  // red
  EXPECT_LT(channel(inside, 8), 40);
  const uint32_t outside = picture.At(1000, 500);
  EXPECT_LT(channel(outside, 16), 40);
  EXPECT_EQ(glog.Matching("2.0.1.5").size(), 1u);  // the version line
}

// No version text is written here, so the reader fails to open and the part after the hyphen is
// empty.
TEST_F(Screenshot, WithoutAVersionTheNameEndsInAHyphen) {
  fs::create_directories(m_Dir + "/Snap");  // an existing folder is used as it is
  const std::string path = gfunc_SaveScreenShot("Dravo");
  EXPECT_EQ(path, platform::files::ToWindowsName(m_Dir) + "\\Snap\\2011-3-5-9-7-2-45_Dravo-.jpg");
}

TEST_F(Screenshot, TheBitmapIsKeptWhenTheConversionFails) {
  WriteVersion(Version("1.0"));
  // A folder already holding the JPEG's name makes that write fail, while the bitmap, with its own
  // extension, can still be written.
  fs::create_directories(m_Dir + "/Snap/2011-3-5-9-7-2-45_Dravo-1.0.jpg");  // cannot be written
  const std::string path = gfunc_SaveScreenShot("Dravo");
  EXPECT_EQ(path, platform::files::ToWindowsName(m_Dir) + "\\Snap\\2011-3-5-9-7-2-45_Dravo-1.0.bmp");
  EXPECT_TRUE(fs::is_regular_file(m_Dir + "/Snap/2011-3-5-9-7-2-45_Dravo-1.0.bmp"));
  // The 54 header bytes and 600 rows of 2048 bytes make 1,228,854, which proves that the kept
  // bitmap is complete.
  EXPECT_EQ(fs::file_size(m_Dir + "/Snap/2011-3-5-9-7-2-45_Dravo-1.0.bmp"),
            54u + ((1023u * 16 + 31) / 32) * 4 * 600);
}

TEST_F(Screenshot, NothingWrittenAnswersEmpty) {
  // A plain file named Snap keeps the folder from being made, so even the bitmap cannot be opened.
  std::ofstream(m_Dir + "/Snap") << "a file where the folder should be";
  EXPECT_EQ(gfunc_SaveScreenShot("Dravo"), "");
}

TEST_F(Screenshot, ForbiddenCharactersOfTheVersionBecomeUnderscores) {
  // The dots stay, but with both backslashes replaced the text can no longer climb out of the
  // folder.
  EXPECT_EQ(FileNamePart("2.0\\..\\x:y*"), "2.0_.._x_y_");
  EXPECT_EQ(FileNamePart("\xB0\x5C"), "\xB0\x5C");  // a GBK character whose trail byte is '\'
}

TEST_F(Screenshot, DirectoryChainsRefuseLongPaths) {
  // One character past the limit of 260.
  EXPECT_FALSE(CreateDirectoryChain(std::string(261, 'a')));
  // Two missing levels are made in one call, and the last part is taken as a file name and left
  // alone.
  EXPECT_TRUE(CreateDirectoryChain(platform::files::ToWindowsName(m_Dir) + "\\a\\b\\file.jpg"));
  EXPECT_TRUE(fs::is_directory(m_Dir + "/a/b"));
  EXPECT_FALSE(fs::exists(m_Dir + "/a/b/file.jpg"));
}

TEST_F(Screenshot, TheVersionReaderPicksTheBestTranslation) {
  struct Case {
    const char* translations;
    const char* chosen;  // "" for none
  };
  // An entry is four hex digits of language and four of code page. In the first four cases the
  // wanted entry stands second, so a reader that simply took the first would fail; the fifth has
  // no better match and falls back to the first.
  const Case cases[] = {
      {"040904B0,080404B0", "080404B0"},  // the user's language 0804
      {"040904B0,100404B0", "100404B0"},  // the same low byte (04)
      {"040904B0,000004B0", "000004B0"},  // language 0
      {"041104B0,040904B0", "040904B0"},  // low byte 09
      {"041104B0,041204B0", "041104B0"},  // the first
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string body = std::string("[Version]\nFileVersion=1.2.3.4\nTranslation=") + c.translations + "\n";
    std::string list = c.translations;
    // Steps by 9, eight digits and a comma. An empty list adds no section.
    for (size_t at = 0; at < list.size(); at += 9)
      body += "[" + list.substr(at, 8) + "]\nFileVersion=v" + list.substr(at, 8) + "\n";
    WriteVersion(body);
    CFileVersionInfo info;
    // Open succeeds even with no translation listed; only the version comes back empty.
    ASSERT_TRUE(info.Open((BaseWindowsName() + "Hall.exe").c_str())) << c.translations;
    EXPECT_EQ(info.GetFileVersion(), *c.chosen ? std::string("v") + c.chosen : "") << c.translations;
  }
  fs::remove(m_Dir + "/Hall.exe.version");
  CFileVersionInfo none;
  EXPECT_FALSE(none.Open((BaseWindowsName() + "Hall.exe").c_str()));
}

}  // namespace
}  // namespace kv2::testing
