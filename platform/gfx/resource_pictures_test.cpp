/*
 * Exercises the loaders against a small resource module that the fixture writes to disk before
 * each test and opens as module_. The tests compare sizes, pixels, hotspots and last errors with
 * what was written, then check how handles behave once destroyed. Stock handles are tested with a
 * null module.
 */
#include "platform/gfx/resource_pictures.h"

#include <gtest/gtest.h>

#include "platform/files/files_fixture.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/image_codec.h"
#include "platform/files/last_error.h"

namespace platform::gfx {
namespace {

// Built from iterators, so zero bytes inside the encoded picture are kept.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class ResourcePicturesTest : public files::testing::BaseDirTest {
 protected:
  void SetUp() override {
    BaseDirTest::SetUp();
    // The folder is written as "Bitmap" while the loader asks for "bitmap", so these files are
    // found only if lookup ignores case. "BOARD" below tests the same for file names.
    Write("Skin.res/Bitmap/311.bmp", Bytes(EncodeBmp24(Surface(143, 23, 0xFFFFFFFFu))));
    Write("Skin.res/Bitmap/Board.bmp", Bytes(EncodeBmp24(Surface(2, 3, 0xFF00FF00u))));
    // Readable but not decodable, which separates ERROR_BAD_FORMAT from a missing file.
    Write("Skin.res/Bitmap/7.bmp", "BM not really");
    Write("Skin.res/icon/128.ico", Bytes(EncodeIco(Surface(32, 32, 0xFFC00000u))));
    Write("Skin.res/cursor/9.cur", Bytes(EncodeIco(Surface(16, 16, 0xFF000000u), true, 4, 6)));
    module_ = LoadLibraryA("Skin.res");
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  // Starts null because TearDown runs even when SetUp stops at a failed assertion.
  HMODULE module_ = nullptr;
};

TEST_F(ResourcePicturesTest, BitmapsByNumberAndByName) {
  struct Case {
    LPCSTR name;
    int width, height;  // 0: not loaded
    DWORD error;
  } cases[] = {
      {MAKEINTRESOURCEA(311), 143, 23, 0},
      {"BOARD", 2, 3, 0},
      {MAKEINTRESOURCEA(312), 0, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {MAKEINTRESOURCEA(7), 0, 0, ERROR_BAD_FORMAT},
      {"../Skin.res/bitmap/311", 0, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"", 0, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Cleared so that an error left by the previous case cannot satisfy this one.
    SetLastError(0);
    HBITMAP bitmap = LoadBitmapA(module_, c.name);
    if (c.width == 0) {
      EXPECT_EQ(bitmap, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
      continue;
    }
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(311)), nullptr);
}

TEST_F(ResourcePicturesTest, IconsAndCursorsCarryTheirPictures) {
  HICON icon = LoadIconA(module_, MAKEINTRESOURCEA(128));
  ASSERT_NE(icon, nullptr);
  const IconPicture* picture = IconPictureOf(icon);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixels.Width(), 32);
  EXPECT_EQ(picture->pixels.At(5, 5), 0xFFC00000u);

  HCURSOR cursor = LoadCursorA(module_, MAKEINTRESOURCEA(9));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(IconPictureOf(cursor)->hotspotY, 6);
  EXPECT_EQ(LoadIconA(module_, MAKEINTRESOURCEA(129)), nullptr);
  EXPECT_EQ(LoadCursorA(module_, MAKEINTRESOURCEA(128)), nullptr);  // icons are not cursors

  EXPECT_TRUE(DestroyIcon(icon));
  // From here on `picture` may dangle, so only the handle is used.
  EXPECT_EQ(IconPictureOf(icon), nullptr);
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_TRUE(DestroyCursor(cursor));
}

TEST_F(ResourcePicturesTest, StockCursorsAndIconsNeedNoModule) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_NE(arrow, LoadCursorA(nullptr, IDC_HAND));
  // Both names are number 32512; only the cursor bit tells the handles apart.
  EXPECT_NE(arrow, LoadIconA(nullptr, IDI_APPLICATION));
  EXPECT_TRUE(IsStockIcon(arrow));
  EXPECT_EQ(IconPictureOf(arrow), nullptr);
  EXPECT_TRUE(DestroyCursor(arrow));
  // Destroying a stock handle changes nothing, so the next load returns the same value.
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
  // 5 is below the stock range, and the text name on the next line is not a number at all.
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, "arrow"), nullptr);
}

}  // namespace
}  // namespace platform::gfx
