// LoadImageA from files: icons (released once with DestroyIcon), bitmaps, and the refusals of
// missing and unreadable files.
#include "platform/gfx/load_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/file_api.h"
#include "platform/files/path_map.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/resource_pictures.h"

namespace {

// Gives each test its own empty directory and makes it the current one, so that the tests can pass
// bare file names.
class LoadImageFromFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X characters in place; m_Dir is therefore
    // copied only after the call.
    char pattern[] = "/tmp/load_image_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    platform::files::SetCurrentDirectoryPath(m_Dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(platform::gfx::WriteFileBytes(m_Dir + "/" + name, bytes, error)) << error;
  }
  std::string m_Dir;
};

// The directory "skin" is never created: the ".." after it must cancel it, and MAIN.ICO must still
// find Main.ico on a file system that tells letter cases apart.
TEST_F(LoadImageFromFile, IconsLoadByWindowsNameAndAreReleasedOnce) {
  platform::gfx::Surface picture(32, 32);
  picture.Fill(0xFF336699u);
  Write("Main.ico", platform::gfx::EncodeIco(picture));
  // The name is a Windows name of any letter case, relative to the current directory.
  HANDLE handle = LoadImageA(nullptr, "skin\\..\\MAIN.ICO", IMAGE_ICON, 0, 0,
                             LR_LOADFROMFILE | LR_DEFAULTSIZE);
  ASSERT_NE(handle, nullptr);
  HICON icon = reinterpret_cast<HICON>(handle);
  const platform::gfx::IconPicture* loaded = platform::gfx::IconPictureOf(icon);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->pixels.Width(), 32);
  EXPECT_EQ(loaded->pixels.At(5, 5), 0xFF336699u);
  EXPECT_TRUE(DestroyIcon(icon));
  // The first call ended the handle, so a second must report failure and the lookup below must
  // find nothing.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(platform::gfx::IconPictureOf(icon), nullptr);
}

TEST_F(LoadImageFromFile, BitmapsLoadFromAnyPictureFile) {
  platform::gfx::Surface picture(3, 2);
  picture.Fill(0xFF00FF00u);
  Write("p.bmp", platform::gfx::EncodeBmp24(picture));
  HANDLE handle = LoadImageA(nullptr, "p.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(handle, nullptr);
  // Releasing the handle with DeleteObject also shows that it is a real GDI object.
  EXPECT_TRUE(DeleteObject(static_cast<HGDIOBJ>(reinterpret_cast<HBITMAP>(handle))));
}

TEST_F(LoadImageFromFile, MissingAndUnreadableFilesGiveNull) {
  struct Case {
    const char* name;
    UINT type;
    DWORD error;
  };
  // The bytes announce an icon file (type 1) with five pictures, but only three bytes follow, less
  // than a single 16-byte directory entry. They match no bitmap format either, so the same file
  // serves all three types.
  Write("bad.ico", {0, 0, 1, 0, 5, 0, 1, 2, 3});
  const Case cases[] = {
      {"none.ico", IMAGE_ICON, ERROR_FILE_NOT_FOUND},
      {"bad.ico", IMAGE_ICON, ERROR_BAD_FORMAT},
      {"bad.ico", IMAGE_CURSOR, ERROR_BAD_FORMAT},
      {"bad.ico", IMAGE_BITMAP, ERROR_BAD_FORMAT},
  };
  for (const auto& c : cases) {
    // Cleared so that the code left by the previous case cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, c.name, c.type, 0, 0, LR_LOADFROMFILE), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.type;
  }
  // A null name is refused before any path is resolved.
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
