/*
 * Checks which application object is current as objects come and go, and that a bitmap is found by
 * its number in a resource module.
 */
#include "platform/ui/win_app.h"

#include <gtest/gtest.h>

#include "platform/files/files_fixture.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/image_codec.h"
#include "platform/ui/gdi_classes.h"
#include "platform/ui/wnd.h"

namespace {

TEST(WinApp, AfxGetAppAnswersTheNewestLiveApplication) {
  // Whatever was registered earlier is the baseline, so the list need not start empty.
  CWinApp* before = AfxGetApp();
  {
    CWinApp host("host");
    EXPECT_EQ(AfxGetApp(), &host);
    {
      CWinApp plugin;
      EXPECT_EQ(AfxGetApp(), &plugin);
      EXPECT_EQ(plugin.m_pszAppName, nullptr);
    }
    EXPECT_EQ(AfxGetApp(), &host);
  }
  EXPECT_EQ(AfxGetApp(), before);
}

class ClassLayerBitmapsTest : public platform::files::testing::BaseDirTest {};

TEST_F(ClassLayerBitmapsTest, CBitmapLoadsFromTheResourceModuleWithoutAStore) {
  auto bytes = platform::gfx::EncodeBmp24(platform::gfx::Surface(13, 23, 0xFF000000u));
  // The number passed to LoadBitmap is the file's name: 311 is found, 312 has no file and must
  // fail.
  Write("Host.res/bitmap/311.bmp", std::string(bytes.begin(), bytes.end()));
  HMODULE module = LoadLibraryA("Host.res");
  ASSERT_NE(module, nullptr);
  // The resource handle is shared by the whole program, so it is put back before the module is
  // freed.
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  CBitmap digits;
  EXPECT_TRUE(digits.LoadBitmap(311));
  BITMAP info{};
  digits.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 13);
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(312));
  AfxSetResourceHandle(saved);
  FreeLibrary(module);
}

}  // namespace
