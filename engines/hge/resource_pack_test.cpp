/*
 * Checks that resources can be read from password-protected zip packs, at two levels. The fixture
 * tests go through ResourceFiles, which attaches packs by path, searches them in attach order and
 * then falls back to files under its root directory. The ResourcePack tests open zip bytes held in
 * memory, so they can damage chosen bytes first and look at the error text. Lookups use mixed
 * letter case, both slashes and GBK names to check that they still reach their entry.
 */
#include "engines/hge/resource_pack.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engines/hge/hge_resource.h"
#include "engines/hge/pack_settings.h"
#include "engines/hge/pack_test_support.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace hge {
namespace {

using testing::MakePack;
using testing::PackFile;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

const std::string kScript = "Texture txBoard { filename=Skin\\Dravo\\img\\board.png; }\n";
// A linear congruential generator with a fixed seed, so two calls with the same length give the
// same bytes and a test can rebuild the data it expects. The unsigned product wraps modulo 2^32:
// the first step gives 0xD3DC167E, whose top byte 0xD3 becomes the first character.
std::string Noise(size_t n) {
  std::string s;
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s += static_cast<char>(x >> 24);
  }
  return s;
}

class PackFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = ScratchDir();
    m_Files.AppDir().SetRoot(m_Dir);
    m_Files.SetLog([this](const std::string& line) { m_Log += line + "\n"; });
    // One entry has the same path as the pack file itself, so once the pack is attached that name
    // must give the script and not the raw zip from the disk.
    MakePack(m_Dir / "Skin/Dravo/Dravo.dat", "s3cret-pw",
             {{"Skin/Dravo/Dravo.dat", kScript},
              {"Skin/Dravo/img/board.png", Noise(3000), true},
              {"Skin/Dravo/img/pieces.png", std::string(5000, 'p')}});
    // The disk has its own copies; the pack must win over them.
    WriteFile(m_Dir / "Skin/Dravo/IMG/Board.png", "disk copy");
    WriteFile(m_Dir / "share/face/1.bmp", "face on disk");
    WriteFile(m_Dir / "sound/Dravo/男声将军.ogg", "voice");  // UTF-8 on disk
  }
  // "<null>" marks a failed lookup, which lets one table hold hits and misses and keeps a missing
  // file apart from an empty one. The bytes are copied by size, since noise data may contain
  // zeros, and before Resource_Free releases the buffer.
  std::string Load(const std::string& name) {
    DWORD size = 0;
    void* data = m_Files.Resource_Load(name.c_str(), &size);
    if (data == nullptr) return "<null>";
    std::string s(static_cast<const char*>(data), size);
    m_Files.Resource_Free(data);
    return s;
  }
  std::filesystem::path m_Dir;
  ResourceFiles m_Files;
  std::string m_Log;
};

TEST_F(PackFilesTest, EntriesFoundByAnyCaseAndSeparatorBeforeTheDisk) {
  ASSERT_TRUE(m_Files.Resource_AttachPack("SKIN\\dravo\\DRAVO.DAT", "s3cret-pw")) << m_Log;
  const std::string root = m_Dir.string();
  struct Case {
    std::string name;
    std::string expect;
  } cases[] = {
      {"Skin\\Dravo\\Dravo.dat", kScript},
      {"skin/dravo/dravo.DAT", kScript},
      {"SKIN\\Dravo/Dravo.dat", kScript},
      {".\\Skin\\\\Dravo\\Dravo.dat", kScript},
      {root + "\\Skin\\Dravo\\Dravo.dat", kScript},
      {platform::files::ToWindowsName(root) + "\\skin\\dravo\\dravo.dat", kScript},
      {"Skin\\Dravo\\img\\board.png", Noise(3000)},              // stored entry, pack over disk
      {"Skin\\Dravo\\img\\Pieces.PNG", std::string(5000, 'p')},  // deflated entry
      {"Share\\Face\\1.BMP", "face on disk"},                    // not in the pack: the disk
      {"share\\face\\2.bmp", "<null>"},
      {GBK_TEXT("SOUND\\dravo\\男声将军.ogg"), "voice"},  // GBK in the code
      {root + GBK_TEXT("\\sound\\Dravo\\男声将军.ogg"), "voice"},
      {"..\\outside.txt", "<null>"},
      {"/etc/hostname", "<null>"},
      {"C:\\etc\\hostname", "<null>"},
      {"C:etc", "<null>"},
  };
  // The file really exists one level above the root, so the "<null>" expected for it shows that
  // the path is refused, not just that nothing was found.
  WriteFile(m_Dir.parent_path() / "outside.txt", "outside");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.name), c.expect);
  }
  // The file need not exist for its path to be built, and the caller's letter case is kept. A path
  // that climbs above the root gives an empty string.
  EXPECT_EQ(m_Files.Resource_MakePath("Share\\x.bmp"),
            platform::files::ToWindowsName(root) + "\\Share\\x.bmp");
  EXPECT_EQ(m_Files.Resource_MakePath("..\\x.bmp"), "");
  m_Files.Resource_RemovePack("Skin\\Dravo\\Dravo.dat");
  EXPECT_EQ(m_Files.PackCount(), 0u);
  EXPECT_EQ(Load("Skin\\Dravo\\img\\board.png"), "disk copy");
}

TEST_F(PackFilesTest, PacksAreSearchedInAttachOrder) {
  MakePack(m_Dir / "second.zip", "",
           {{"Skin/Dravo/img/board.png", "second"}, {"only/in/second.txt", "2"}});
  ASSERT_TRUE(m_Files.Resource_AttachPack("Skin\\Dravo\\Dravo.dat", "s3cret-pw"));
  ASSERT_TRUE(m_Files.Resource_AttachPack("second.zip", nullptr)) << m_Log;
  // Attaching the same file under another letter case reports success but must not add it again,
  // so the count stays at 2.
  ASSERT_TRUE(m_Files.Resource_AttachPack("SECOND.zip", nullptr)) << "attached once";
  EXPECT_EQ(m_Files.PackCount(), 2u);
  EXPECT_EQ(Load("skin/dravo/img/board.png"), Noise(3000));
  EXPECT_EQ(Load("only\\in\\second.txt"), "2");
  m_Files.Resource_RemoveAllPacks();
  EXPECT_EQ(Load("only\\in\\second.txt"), "<null>");
}

TEST_F(PackFilesTest, WrongMissingOrNoPasswordAndBadFilesAreRefusedClearly) {
  // The text starts with the signature of a zip local header, so a check of the first four bytes
  // alone would accept it.
  WriteFile(m_Dir / "garbage.zip", "PK\x03\x04 this is not a zip at all");
  std::string good = ReadFile(m_Dir / "Skin/Dravo/Dravo.dat");
  // A zip keeps its central directory at the end, so the first half still has entry data but no
  // index.
  WriteFile(m_Dir / "cut.zip", good.substr(0, good.size() / 2));
  struct Case {
    const char* file;
    const char* password;
    const char* reason;
  } cases[] = {
      {"Skin\\Dravo\\Dravo.dat", "wrong", "wrong password"},
      {"Skin\\Dravo\\Dravo.dat", "", "no password"},
      {"Skin\\Dravo\\Dravo.dat", nullptr, "no password"},
      {"garbage.zip", "s3cret-pw", "not a zip"},
      {"cut.zip", "s3cret-pw", "not a zip"},
      {"missing.zip", "s3cret-pw", "no pack file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The log only grows, so without this an earlier case's reason could satisfy a later one.
    m_Log.clear();
    EXPECT_FALSE(m_Files.Resource_AttachPack(c.file, c.password));
    EXPECT_NE(m_Log.find(c.reason), std::string::npos) << m_Log;
    EXPECT_EQ(m_Log.find("s3cret"), std::string::npos) << "no password in the log";
    // The expected message itself contains "wrong", so the tried password is looked for only at
    // the end of a line.
    EXPECT_EQ(m_Log.find("wrong\n"), std::string::npos);
  }
  EXPECT_EQ(m_Files.PackCount(), 0u);
}

// Changes the CRC of `entry` in the central directory (low byte only, so the password check
// byte still agrees) or one byte of its data.
std::vector<uint8_t> Tampered(std::string zip, const std::string& entry, bool data) {
  size_t dir = zip.find("PK\x01\x02");
  while (dir != std::string::npos) {
    // In a directory header the name length is at offset 28, low byte first, and the name starts
    // at 46. The casts keep bytes of 0x80 and above from being sign-extended.
    uint16_t nameLen =
        static_cast<uint8_t>(zip[dir + 28]) | (static_cast<uint8_t>(zip[dir + 29]) << 8);
    if (zip.compare(dir + 46, nameLen, entry) == 0) break;
    dir = zip.find("PK\x01\x02", dir + 4);
  }
  EXPECT_NE(dir, std::string::npos);
  if (!data) {
    zip[dir + 16] = static_cast<char>(zip[dir + 16] ^ 0x01);
  } else {
    // Offset 42 of the directory header holds the position of the entry's local header.
    uint32_t local = 0;
    std::memcpy(&local, zip.data() + dir + 42, 4);
    // The local header has its own name and extra lengths, and its extra field may differ from the
    // directory's, so the start of the data is worked out from these.
    uint16_t n =
        static_cast<uint8_t>(zip[local + 26]) | (static_cast<uint8_t>(zip[local + 27]) << 8);
    uint16_t x =
        static_cast<uint8_t>(zip[local + 28]) | (static_cast<uint8_t>(zip[local + 29]) << 8);
    // In an encrypted entry this is byte 20 - 12 = 8 of the content, counted from 0. The entry
    // needs more than 20 stored bytes, which "tiny" does not have.
    zip[local + 30 + n + x + 20] ^= 0x40;  // past the 12-byte encryption header
  }
  return std::vector<uint8_t>(zip.begin(), zip.end());
}

TEST(ResourcePack, DamagedEntriesAreDetected) {
  auto dir = ScratchDir();
  const std::vector<PackFile> files = {{"a.txt", "tiny"},
                                       {"stored.bin", Noise(400), true},
                                       {"deflated.txt", std::string(2000, 'd') + Noise(100)}};
  MakePack(dir / "plain.zip", "", files);
  MakePack(dir / "locked.zip", "pw", files);
  struct Case {
    const char* zip;
    const char* password;
    const char* entry;
    bool data;
    const char* reason;
  } cases[] = {
      // minizip compares the local header's CRC with the directory's
      {"plain.zip", "", "stored.bin", false, "header is damaged"},
      {"plain.zip", "", "deflated.txt", false, "header is damaged"},
      {"plain.zip", "", "stored.bin", true, "CRC mismatch"},
      {"locked.zip", "pw", "stored.bin", false, "CRC mismatch"},
      {"locked.zip", "pw", "stored.bin", true, "CRC mismatch"},
      {"locked.zip", "pw", "deflated.txt", true, "deflated.txt: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zip) + " " + c.entry + (c.data ? " data" : " crc"));
    std::string error;
    auto pack =
        ResourcePack::Open(Tampered(ReadFile(dir / c.zip), c.entry, c.data), c.password, error);
    ASSERT_TRUE(pack) << error;  // a.txt, the smallest, proves the password
    // A marker value: a failed Read must leave the caller's buffer as it was.
    std::vector<uint8_t> out{1};
    EXPECT_EQ(pack->Read(c.entry, out, error), ResourcePack::ReadResult::Damaged);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(out, std::vector<uint8_t>{1});
    EXPECT_EQ(pack->Read("A.TXT", out, error), ResourcePack::ReadResult::Ok);
  }
}

TEST(ResourcePack, CheckByteFromTheCrcAndUtf8NamesAsOtherToolsWriteThem) {
  using testing::BuildZip;
  const std::string voice = GBK_TEXT("男声将军.ogg");
  // The sound's name is stored as UTF-8 but looked up below in GBK, so the pack has to match the
  // two. One entry is not encrypted and must still read from a pack opened with a password.
  const std::string zip = BuildZip({
      {"Skin/Dravo/Dravo.dat", "Texture t { filename=a.png }", true, "pw"},
      {"img/board.png", Noise(700), false, "pw"},
      {"sound/" + platform::text::GbkToUtf8(voice), "ogg bytes", false, "pw", true},
      {"open.txt", "not encrypted", true},
  });
  std::string error;
  auto pack = ResourcePack::Open({zip.begin(), zip.end()}, "pw", error);
  ASSERT_TRUE(pack) << error;
  struct Case {
    std::string name;
    std::string expect;
  } cases[] = {{"skin\\dravo\\dravo.dat", "Texture t { filename=a.png }"},
               {"IMG\\BOARD.PNG", Noise(700)},
               {"Sound\\" + voice, "ogg bytes"},
               {"open.txt", "not encrypted"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out;
    ASSERT_EQ(pack->Read(c.name, out, error), ResourcePack::ReadResult::Ok) << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expect);
  }
  EXPECT_FALSE(ResourcePack::Open({zip.begin(), zip.end()}, "pW", error));
  EXPECT_NE(error.find("wrong password"), std::string::npos) << error;
}

TEST(PackSettings, ThePasswordIsASettingWithTheShippedDefault) {
  // Clears any value inherited from the shell, which would hide the default.
  unsetenv("DRAVO_PACK_PASSWORD");
  EXPECT_EQ(PackPassword(), DefaultPackPassword());
  setenv("DRAVO_PACK_PASSWORD", "other", 1);
  // This passes only if the variable is read again on the second call, not remembered from the
  // first.
  EXPECT_EQ(PackPassword(), "other");
  unsetenv("DRAVO_PACK_PASSWORD");
}

}  // namespace
}  // namespace hge
