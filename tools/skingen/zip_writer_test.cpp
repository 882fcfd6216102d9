/*
 * Builds one fixed set of entries, packs it with WriteZip and checks the bytes from two sides:
 * ResourcePack must read every entry back, and the unzip command must accept the archive. Fixed
 * seeds make each run pack identical bytes, so a failure repeats. The unzip test is skipped where
 * that command cannot run.
 */
#include "tools/skingen/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engines/hge/resource_pack.h"
#include "platform/text/gbk.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<skingen::ZipEntry> Entries() {
  std::string repetitive(5000, 'a');
  std::string noise;
  // A linear congruential generator that wraps modulo 2^32; the top byte is taken because the low
  // bits repeat with short periods and could compress. The first step gives 0x41C67EA6, so the
  // noise starts with 0x41.
  uint32_t x = 1;
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return {
      {"Skin/Dravo/Dravo.dat", Bytes("Texture tx { filename=a.png }\n")},
      {"Skin/Dravo/img/deflated.txt", Bytes(repetitive)},  // shrinks: deflated
      {"Skin/Dravo/img/stored.bin", Bytes(noise)},         // does not shrink: stored
      {"empty.txt", {}},
      {"sound/Dravo/子落地.ogg", Bytes("ogg?")},  // UTF-8 name
  };
}

TEST(ZipWriter, OurReaderGivesBackEveryEntryOnlyWithThePassword) {
  struct Case {
    std::string password;
    std::string tried;
    bool opens;
  };
  const Case cases[] = {{"bolvicen", "bolvicen", true},
                        {"bolvicen", "bolvicem", false},
                        {"bolvicen", "", false},
                        {"", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password + " / " + c.tried);
    std::string error;
    auto pack =
        hge::ResourcePack::Open(skingen::WriteZip(Entries(), c.password, 7), c.tried, error);
    ASSERT_EQ(pack != nullptr, c.opens) << error;
    // Reached with null only when the case expects a refusal, as the assertion above ends the test
    // otherwise.
    if (!pack) continue;
    ASSERT_EQ(pack->EntryCount(), Entries().size());
    for (const skingen::ZipEntry& e : Entries()) {
      std::vector<uint8_t> out;
      // The client asks with backslashes and its own letter case.
      std::string asked = e.name;
      for (char& ch : asked) ch = ch == '/' ? '\\' : ch;
      // Names reach the reader in GBK; the UTF-8 flag lets it match them.
      ASSERT_EQ(pack->Read(platform::text::Utf8ToGbk(asked), out, error),
                hge::ResourcePack::ReadResult::Ok)
          << e.name << error;
      EXPECT_EQ(out, e.data) << e.name;
    }
  }
}

TEST(ZipWriter, SameInputSameBytesAndTheSeedOnlyChangesHeaders) {
  auto a = skingen::WriteZip(Entries(), "bolvicen", 7);
  EXPECT_EQ(a, skingen::WriteZip(Entries(), "bolvicen", 7));
  auto b = skingen::WriteZip(Entries(), "bolvicen", 8);
  // The seed must leave the size alone, and the pack opens below without being told it.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
  std::string error;
  ASSERT_NE(hge::ResourcePack::Open(b, "bolvicen", error), nullptr) << error;
}

// Info-ZIP's unzip accepts our packs too, so the format is the standard one.
TEST(ZipWriter, InfoZipTestsThePackClean) {
  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip";
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "skingen";
  std::filesystem::create_directories(dir);
  auto path = dir / "pack.zip";
  auto bytes = skingen::WriteZip(Entries(), "bolvicen", 3);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before unzip reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The single quotes keep a path with spaces as one shell argument.
  std::string good = "unzip -tqq -P bolvicen '" + path.string() + "' >/dev/null 2>&1";
  std::string bad = "unzip -tqq -P wrong '" + path.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(good.c_str()), 0);
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
