/*
 * Checks resource module loading against real folders that the fixture writes under a temporary
 * base directory: one module beside the host program, one in the current directory, and a plain
 * file that must be refused. The tests follow a handle from LoadLibraryA through reference
 * counting and file lookup to the last FreeLibrary.
 */
#include "platform/files/resource_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/files_fixture.h"
#include "platform/files/last_error.h"

namespace platform::files {
namespace {

class ResourceModuleTest : public testing::BaseDirTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since the paths below are built on base_.
    BaseDirTest::SetUp();
    // The host program lives in bin/; the current directory is elsewhere.
    std::filesystem::create_directories(std::filesystem::path(base_) / "bin");
    SetModulePath(base_ + "/bin/host");
    Write("bin/Res.dll/bitmap/102.bmp", "x");
    Write("work/Here.res/icon/1.ico", "x");
    // The literal is split because a \x escape takes in every hex digit after it, and the E would
    // otherwise join 7f.
    Write("bin/Plain.dll",
          "\x7f"
          "ELF");
    std::filesystem::create_directories(std::filesystem::path(base_) / "work");
    SetCurrentDirectoryPath(base_ + "/work");
  }
};

TEST_F(ResourceModuleTest, FindsFoldersAndRefusesEverythingElse) {
  struct Case {
    std::string name;
    bool loads;
    DWORD error;
  } cases[] = {
      {"Res.dll", true, ERROR_SUCCESS},            // beside the host program
      {"res.DLL", true, ERROR_SUCCESS},            // letter case does not matter
      {"Here.res", true, ERROR_SUCCESS},           // in the current directory
      {Win("bin/Res.dll"), true, ERROR_SUCCESS},   // absolute
      {"Plain.dll", false, ERROR_BAD_EXE_FORMAT},  // a file is never loaded as a module
      {"Missing.dll", false, ERROR_MOD_NOT_FOUND},
      {"", false, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // A marker value shows that a successful load resets the error to ERROR_SUCCESS and does not
    // just leave it alone.
    SetLastError(0xDEAD);
    HMODULE module = LoadLibraryA(c.name.c_str());
    EXPECT_EQ(module != nullptr, c.loads) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    // Dropping the reference lets the next spelling of the same folder start from an unloaded
    // module.
    if (module) {
      EXPECT_TRUE(FreeLibrary(module));
    }
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST_F(ResourceModuleTest, CountsReferencesOfOneFolder) {
  HMODULE a = LoadLibraryA("Res.dll");
  // An absolute name in other letter case must still be recognised as the folder already loaded.
  HMODULE b = LoadLibraryA(Win("bin/res.dll").c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(ResourceModuleFolder(a).has_value());
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_FALSE(ResourceModuleFolder(a).has_value());
  SetLastError(0);
  // a and b are one handle with two references, both dropped by now, so a third release is
  // refused.
  EXPECT_FALSE(FreeLibrary(a));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetProcAddress(a, "GetGameCreator"), nullptr);
}

TEST_F(ResourceModuleTest, ResolvesFilesInsideTheFolderOnly) {
  HMODULE module = LoadLibraryA("Res.dll");
  ASSERT_NE(module, nullptr);
  auto found = ResourceModuleFile(module, "BITMAP/102.bmp");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, base_ + "/bin/Res.dll/bitmap/102.bmp");
  EXPECT_FALSE(ResourceModuleFile(module, "bitmap/103.bmp").has_value());
  // bin/Plain.dll exists, so the refusal comes from leaving the module folder, not from a missing
  // file.
  EXPECT_FALSE(ResourceModuleFile(module, "../Plain.dll").has_value());
  EXPECT_FALSE(ResourceModuleFile(module, "\\etc\\passwd").has_value());
  EXPECT_FALSE(ResourceModuleFile(nullptr, "bitmap/102.bmp").has_value());
  FreeLibrary(module);
}

}  // namespace
}  // namespace platform::files
