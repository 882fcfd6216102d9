/*
 * Checks the name mapping, and the file calls that take such names, against real files on disk.
 * Each PathMapTest case starts from a fresh base directory with the same few files, so it may
 * create, move or delete without affecting the others. Results are judged by the resolved Linux
 * path, by return value and last error, or by what is on disk afterwards. The path text functions
 * are tested on character buffers alone, without the fixture.
 */
#include "platform/files/path_map.h"

#include <gtest/gtest.h>

#include "platform/files/file_api.h"
#include "platform/files/files_fixture.h"
#include "platform/files/path_text.h"
#include "platform/text/gbk.h"

namespace platform::files {
namespace {

using testing::BaseDirTest;

class PathMapTest : public BaseDirTest {
 protected:
  void SetUp() override {
    // Must come first: it empties the test's directory and sets base_, which Write uses.
    BaseDirTest::SetUp();
    Write("skin/dravo/setup.ini", "[GAMESETUP]\r\n");
    Write("红方/棋谱.mxq", "x");
    Write("乗/a.txt", "x");  // GBK 81 5C: a trail byte that looks like a backslash
    Write("data/a.txt", "x");
    // This name and the next can exist together only on a case-sensitive file system.
    Write("case/Setup.ini", "upper");
    Write("case/setup.ini", "lower");
  }
};

// For a refused name expectUnderBase is null and, like `exists`, is not read.
struct PathCase {
  const char* what;
  std::string name;  // GBK
  bool insideBase;
  bool refused;
  const char* expectUnderBase;  // UTF-8, relative to the base; "" for the base itself
  bool exists;
};

TEST_F(PathMapTest, WindowsNamesMapOntoTheDisk) {
  const std::string outsideName = "..\\outside.txt";
  const PathCase cases[] = {
      {"letter case per component", "Skin\\Dravo\\Setup.ini", false, false, "skin/dravo/setup.ini",
       true},
      {"mixed separators", "skin/DRAVO\\setup.INI", false, false, "skin/dravo/setup.ini", true},
      {"absolute name with a doubled separator", Win() + "\\\\skin\\Dravo\\Setup.ini", false, false,
       "skin/dravo/setup.ini", true},
      {"GBK name to its UTF-8 file", GBK_TEXT("红方\\棋谱.MXQ"), false, false, "红方/棋谱.mxq",
       true},
      {"0x5C trail byte is not a separator", GBK_TEXT("乗\\A.txt"), false, false, "乗/a.txt", true},
      {"exact spelling wins over another case", "case\\setup.ini", false, false, "case/setup.ini",
       true},
      {"missing file keeps the spelling given", "Skin\\Dravo\\NewFile.INI", false, false,
       "skin/dravo/NewFile.INI", false},
      {"dot components", ".\\skin\\.\\dravo\\..\\dravo\\setup.ini", true, false,
       "skin/dravo/setup.ini", true},
      {"climbs out and back in", "..\\base\\skin\\dravo\\setup.ini", true, false,
       "skin/dravo/setup.ini", true},
      {"climbs out of the base", "skin\\..\\..\\outside.txt", true, true, nullptr, false},
      {"absolute name outside the base", "C:\\etc\\passwd", true, true, nullptr, false},
      {"rooted name outside the base", "/etc/passwd", true, true, nullptr, false},
      {"network name", "\\\\server\\share\\a.txt", false, true, nullptr, false},
      {"empty name", "", false, true, nullptr, false},
      {"invalid GBK", std::string("a\x81"), false, true, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResolveOptions options;
    options.insideBase = c.insideBase;
    auto r = ResolvePath(c.name, options);
    if (c.refused) {
      EXPECT_FALSE(r.has_value());
      // Leaves before expectUnderBase is used, since building a std::string from null is
      // undefined.
      continue;
    }
    ASSERT_TRUE(r.has_value());
    // Built from base_ as the fixture wrote it, while ResolvePath starts from the realpath of that
    // directory. The two agree only if the build tree is reached without symbolic links.
    std::string expect =
        base_ + (std::string(c.expectUnderBase).empty() ? "" : "/") + c.expectUnderBase;
    EXPECT_EQ(r->linuxPath, expect);
    EXPECT_EQ(r->exists, c.exists);
  }
  // The same climbing name is allowed where the caller did not ask to stay inside.
  auto outside = ResolvePath(outsideName);
  ASSERT_TRUE(outside.has_value());
  // root_ is the parent of base_, so one ".." from the base lands beside it. The file is not
  // created, and only the path is compared.
  EXPECT_EQ(outside->linuxPath, root_.string() + "/outside.txt");
}

TEST_F(PathMapTest, RelativeNamesFollowTheirAnchor) {
  // Matches the folder "data" on disk by ignoring case.
  ASSERT_TRUE(SetCurrentDirectoryA("DATA"));
  // Windows file calls: against the current directory.
  EXPECT_TRUE(PathFileExistsA("a.txt"));
  // Looked up as data/skin/dravo/setup.ini, which does not exist, though the file does exist under
  // the base.
  EXPECT_FALSE(PathFileExistsA("skin\\dravo\\setup.ini"));
  // Names built from the base directory's Windows name are absolute: unchanged.
  EXPECT_TRUE(PathFileExistsA((Win() + "\\skin\\dravo\\setup.ini").c_str()));
  // Callers that name installation files relative to the base directory.
  ResolveOptions toBase;
  // Overrides the current directory for this call only; the process is still in "data".
  toBase.anchor = Anchor::kBaseDirectory;
  auto r = ResolvePath("Skin\\Dravo\\Setup.ini", toBase);
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->exists);
  EXPECT_EQ(r->linuxPath, base_ + "/skin/dravo/setup.ini");
}

TEST_F(PathMapTest, CurrentDirectoryRoundTrips) {
  char buf[MAX_PATH];
  std::string base = Win();
  // On success the length excludes the terminator; the failing call below returns one more, the
  // buffer size needed.
  ASSERT_EQ(GetCurrentDirectoryA(MAX_PATH, buf), base.size());
  EXPECT_EQ(std::string(buf), base);
  // Too small: the size needed, nothing written.
  char small[4] = "xyz";
  // "xyz" and its terminator fill all four bytes, so a partial write would show in the comparison
  // that follows.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), base.size() + 1);
  EXPECT_STREQ(small, "xyz");

  ASSERT_TRUE(SetCurrentDirectoryA("Skin\\DRAVO\\"));
  GetCurrentDirectoryA(MAX_PATH, buf);
  EXPECT_EQ(std::string(buf), base + "\\skin\\dravo");  // disk spelling, no trailing backslash
  // Goes from skin/dravo up to skin, which shows that relative changes build on the directory set
  // before.
  ASSERT_TRUE(SetCurrentDirectoryA(".."));
  GetCurrentDirectoryA(MAX_PATH, buf);
  EXPECT_EQ(std::string(buf), base + "\\skin");

  EXPECT_FALSE(SetCurrentDirectoryA("nothing-here"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Taken against "skin", this names a file that does exist, so the refusal must come from its not
  // being a directory. The comparison below shows that neither failed call moved the current
  // directory.
  EXPECT_FALSE(SetCurrentDirectoryA("dravo\\setup.ini"));  // a file, not a directory
  GetCurrentDirectoryA(MAX_PATH, buf);
  EXPECT_EQ(std::string(buf), base + "\\skin");
}

// The way the hall adapter finds its base directory and builds the settings path.
TEST_F(PathMapTest, HostProgramPathBuildsTheSettingsName) {
  // Hall.exe is not created: the module path is stored as text and needs no file behind it.
  SetModulePath(base_ + "/Hall.exe");
  char dir[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(GetModuleHandleA(nullptr), dir, MAX_PATH), 0u);
  EXPECT_EQ(std::string(dir), Win("Hall.exe"));
  ASSERT_TRUE(PathRemoveFileSpecA(dir));
  ASSERT_NE(PathAddBackslashA(dir), nullptr);
  EXPECT_EQ(std::string(dir), Win() + "\\");
  // `dir` already ends in a backslash, so this name has a doubled one and `adapter` a single one.
  // The empty piece between the two is skipped, and both names reach the same file.
  std::string client = std::string(dir) + "\\skin\\Dravo\\Setup.ini";  // "%s\skin\%s\Setup.ini"
  std::string adapter = std::string(dir) + "skin\\Dravo\\setup.ini";   // "%sskin\%s\setup.ini"
  auto a = ResolvePath(client);
  auto b = ResolvePath(adapter);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->exists);
  EXPECT_EQ(a->linuxPath, b->linuxPath);

  char cut[8];
  // A cut-off result returns the full buffer size, 8, and leaves 7 characters plus the terminator.
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, sizeof cut), sizeof cut);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(cut), Win().substr(0, 7));
}

TEST_F(PathMapTest, CreatedNamesKeepTheSpellingGiven) {
  // The existing parent is found as "skin", while the new last component keeps its capitals.
  ASSERT_TRUE(CreateDirectoryA("Skin\\NewDir", nullptr));
  EXPECT_TRUE(Has("skin/NewDir"));
  // Differs from NewDir only in letter case, so it counts as the same folder and no second one is
  // made.
  EXPECT_FALSE(CreateDirectoryA("SKIN\\newdir", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA("Missing\\Deeper", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // Every prefix of a screenshot path, as a folder-chain maker creates them: the existing
  // ones (the drive itself included) report ERROR_ALREADY_EXISTS.
  std::string snap = Win("Snap\\1-2.jpg");
  // The first backslash of "C:\..." is at index 2, so the first prefix is "C:", which resolves to
  // the current directory. The file name has no backslash after it, so the last prefix is the Snap
  // folder.
  for (size_t i = 1; i < snap.size(); ++i) {
    if (snap[i] != '\\') continue;
    std::string prefix = snap.substr(0, i);
    bool made = CreateDirectoryA(prefix.c_str(), nullptr);
    EXPECT_TRUE(made || GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << prefix;
    // Snap is the one prefix not yet on disk, so it alone may report success.
    EXPECT_EQ(made, prefix == Win("Snap")) << prefix;
  }
  EXPECT_TRUE(Has("Snap"));

  // There is no DRAVO folder directly under the base. The name still resolves, because ".."
  // removes the component before the disk is looked at.
  auto wide = ResolvePathWide(u"DRAVO\\..\\Skin\\dravo\\setup.ini");
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->linuxPath, base_ + "/skin/dravo/setup.ini");

  // Uses the folder made above as "NewDir", found here by its lower-case name.
  std::FILE* f = OpenFile("skin\\newdir\\Made.TXT", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(Has("skin/NewDir/Made.TXT"));

  ResolveOptions parents;
  // Neither Log nor the folder below it exists yet; resolving the name makes both, and opening
  // with "w" makes the file.
  parents.createParents = true;
  f = OpenFile(GBK_TEXT("Log\\日志\\HGE_Dravo.log"), "w", parents);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(Has("Log/日志/HGE_Dravo.log"));
}

TEST_F(PathMapTest, DeleteMoveAndAttributes) {
  Write("rec/old.mxq", "1");
  Write("rec/locked.mxq", "2");
  // Leaves no write permission at all, which is what the read-only attribute below reflects.
  std::filesystem::permissions(std::filesystem::path(base_) / "rec/locked.mxq",
                               std::filesystem::perms::owner_read);
  EXPECT_EQ(GetFileAttributesA("REC"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("rec\\locked.mxq") & FILE_ATTRIBUTE_READONLY,
            FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetFileAttributesA("rec\\none.mxq"), INVALID_FILE_ATTRIBUTES);

  // Linux lets a read-only file be unlinked from a writable directory, so the denial has to come
  // from the call's own check of the file.
  EXPECT_FALSE(DeleteFileA("rec\\LOCKED.mxq"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(Has("rec/locked.mxq"));
  EXPECT_FALSE(DeleteFileA("rec\\none.mxq"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // Without the replace flag an existing target stops the move and the source stays, so the next
  // move can still use it.
  EXPECT_FALSE(MoveFileA("rec\\OLD.mxq", "rec\\locked.mxq"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileA("rec\\OLD.mxq", "rec\\New.mxq"));
  EXPECT_EQ(Read("rec/New.mxq"), "1");
  // The target's read-only state does not stop a replacing move. The "1" read back is the content
  // first written to old.mxq.
  EXPECT_TRUE(MoveFileExA("rec\\new.mxq", "rec\\locked.mxq", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("rec/locked.mxq"), "1");
  // The read-only file has been replaced by one that was never restricted, so the delete that
  // failed above now succeeds.
  EXPECT_TRUE(DeleteFileA("Rec\\Locked.MXQ"));
  EXPECT_FALSE(Has("rec/locked.mxq"));
}

TEST_F(PathMapTest, TemporaryFilesAreNewAndEmpty) {
  char folder[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, folder);
  ASSERT_GT(n, 0u);
  // The fixture sets the temporary directory to the base; the name comes back with a trailing
  // backslash.
  EXPECT_EQ(std::string(folder), Win() + "\\");
  char a[MAX_PATH];
  char b[MAX_PATH];
  ASSERT_NE(GetTempFileNameA(folder, "MXQ", 0, a), 0u);
  // The file from the first call is still there, so the same folder and prefix must yield another
  // name.
  ASSERT_NE(GetTempFileNameA(folder, "MXQ", 0, b), 0u);
  EXPECT_NE(std::string(a), std::string(b));
  for (const char* name : {a, b}) {
    std::string s(name);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s.rfind(std::string(folder) + "MXQ", 0), 0u) << s;
    EXPECT_EQ(s.substr(s.size() - 4), ".TMP");
    auto r = ResolvePath(s);
    ASSERT_TRUE(r && r->exists);
    EXPECT_EQ(std::filesystem::file_size(r->linuxPath), 0u);
  }
  EXPECT_EQ(GetTempFileNameA("no-such-folder", "MXQ", 0, a), 0u);
}

// `out` is the whole text left in the buffer, also when nothing was removed.
struct RemoveNameCase {
  std::string in;
  BOOL removed;
  std::string out;
};

TEST(PathText, RemoveFileSpecAndAddBackslash) {
  const RemoveNameCase cases[] = {
      {"C:\\a\\b.exe", TRUE, "C:\\a"},
      {"C:\\a\\", TRUE, "C:\\a"},
      {"C:\\b.exe", TRUE, "C:\\"},
      {"C:\\", FALSE, "C:\\"},
      {"b.exe", TRUE, ""},
      {"\\a", TRUE, "\\"},
      {GBK_TEXT("C:\\乗"), TRUE, "C:\\"},  // the 0x5C trail byte is not a separator
      {GBK_TEXT("C:\\a\\乗"), TRUE, "C:\\a"},
  };
  for (const auto& c : cases) {
    char buf[MAX_PATH];
    // The function cuts the text in place, so each case works on a writable copy.
    std::snprintf(buf, sizeof buf, "%s", c.in.c_str());
    EXPECT_EQ(PathRemoveFileSpecA(buf), c.removed) << c.in;
    EXPECT_EQ(std::string(buf), c.out) << c.in;
  }
  char buf[MAX_PATH] = "C:\\a";
  // "C:\a" has 4 characters, 5 with the backslash, and the returned pointer is to the terminator
  // after it. The second call adds nothing and returns the same place.
  EXPECT_EQ(PathAddBackslashA(buf), buf + 5);
  EXPECT_EQ(PathAddBackslashA(buf), buf + 5);  // already there
  EXPECT_STREQ(buf, "C:\\a\\");
  std::snprintf(buf, sizeof buf, "%s", GBK_TEXT("C:\\乗").c_str());
  PathAddBackslashA(buf);  // ends in 0x5C as a trail byte: a backslash is still added
  EXPECT_EQ(std::string(buf), GBK_TEXT("C:\\乗") + "\\");
  // With its terminator this text fills the MAX_PATH buffer, leaving no room for a backslash.
  std::string longName(MAX_PATH - 1, 'a');
  char full[MAX_PATH];
  std::snprintf(full, sizeof full, "%s", longName.c_str());
  EXPECT_EQ(PathAddBackslashA(full), nullptr);

  char16_t wide[] = u"C:\\snap\\1-2.jpg";
  EXPECT_TRUE(PathRemoveFileSpecW(wide));
  EXPECT_EQ(std::u16string(wide), u"C:\\snap");
}

}  // namespace
}  // namespace platform::files
