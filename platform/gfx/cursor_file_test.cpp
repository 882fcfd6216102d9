// LoadCursorFromFileW: a cursor file by its Windows name (any letter case), with the
// hotspot it carries; released once with DestroyCursor (a second time is refused and
// reported); missing and unreadable files refused.
#include "platform/gfx/cursor_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/diag/diag_capture.h"
#include "platform/files/path_map.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/win/last_error.h"
#include "platform/win/win_constants.h"

namespace {

class CursorFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/cursor_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    std::filesystem::create_directories(m_Dir + "/Dravo/Data/BACK");
    // The names in the tests are relative and resolve against this directory.
    platform::files::SetCurrentDirectoryPath(m_Dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(platform::gfx::WriteFileBytes(m_Dir + "/" + name, bytes, error)) << error;
  }
  std::string m_Dir;
};

TEST_F(CursorFile, TheCursorKeepsItsShapeAndHotspot) {
  platform::gfx::Surface hand(32, 32);
  hand.Fill(0x00000000u);
  // A single white pixel on a transparent ground, placed at the hotspot, would show up elsewhere
  // if the picture were flipped or shifted on the way.
  hand.Set(6, 2, 0xFFFFFFFFu);
  Write("Dravo/Data/BACK/mouse.cur", platform::gfx::EncodeIco(hand, true, 6, 2));
  // The folder and file names differ from those on disk in letter case as well as in their
  // separators.
  HCURSOR cursor = LoadCursorFromFileW(u"Dravo\\Data\\back\\MOUSE.cur");
  ASSERT_NE(cursor, nullptr);
  const platform::gfx::IconPicture* picture = platform::gfx::IconPictureOf(cursor);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->cursor);
  EXPECT_EQ(picture->hotspotX, 6);
  EXPECT_EQ(picture->hotspotY, 2);
  EXPECT_EQ(picture->pixels.At(6, 2), 0xFFFFFFFFu);
  EXPECT_TRUE(DestroyCursor(cursor));
  // Once destroyed, the handle no longer leads to a picture.
  EXPECT_EQ(platform::gfx::IconPictureOf(cursor), nullptr);
  // The capture has to exist before the second DestroyCursor, whose warning it counts.
  platform::diag::ScopedCapture diag;
  EXPECT_FALSE(DestroyCursor(cursor));
  EXPECT_EQ(diag.Count("gfx", platform::diag::Level::Warn, "no live icon or cursor"), 1u);
}

TEST_F(CursorFile, MissingAndUnreadableFilesGiveNull) {
  // The header announces one cursor, but the data stops three bytes into its 16-byte directory
  // entry.
  Write("Dravo/Data/BACK/bad.cur", {0, 0, 2, 0, 1, 0, 1, 2, 3});
  struct Case {
    const char16_t* name;
    DWORD error;
  } cases[] = {{u"Dravo\\Data\\BACK\\none.cur", ERROR_FILE_NOT_FOUND}, {u"Dravo\\Data\\BACK\\bad.cur", ERROR_BAD_FORMAT}};
  for (const Case& c : cases) {
    // Clearing the error first ties the value checked below to this call and not to the previous
    // case.
    SetLastError(0);
    EXPECT_EQ(LoadCursorFromFileW(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(LoadCursorFromFileW(nullptr), nullptr);
}

}  // namespace
