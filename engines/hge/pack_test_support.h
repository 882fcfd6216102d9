// Test helpers: a scratch directory per test and zip packs made with Info-ZIP's zip.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/hge/zip_crypto.h"

namespace hge::testing {

// Must be called while a test is running, as the directory is named after the suite and test. A
// second call in the same test wipes what the first one's files held. The directory is emptied at
// the start, not the end, so its files remain after the test.
inline std::filesystem::path ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "hge" /
             (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Creates missing parent directories, so a name such as a/b.txt works. The temporary stream closes
// at the end of its statement, so the content is written out on return.
inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PackFile {
  std::string name;  // '/'-separated, relative
  std::string content;
  bool stored = false;  // else deflated
};

// Writes the files into a staging directory beside the pack and zips them (with
// traditional encryption when a password is given).
inline void MakePack(const std::filesystem::path& zipPath, const std::string& password,
                     const std::vector<PackFile>& files) {
  auto stage = zipPath.parent_path() / (zipPath.filename().string() + ".stage");
  std::filesystem::remove_all(stage);
  // zip adds to an archive that already exists, so entries of an earlier pack would otherwise
  // remain.
  std::filesystem::remove(zipPath);
  for (const PackFile& f : files) WriteFile(stage / f.name, f.content);
  // One zip run per file keeps the entries in the order given and lets each choose stored or
  // deflated.
  for (const PackFile& f : files) {
    // The cd makes entry names relative to the staging directory, so zipPath has to be absolute.
    // Paths, names and password stand in single quotes and must not contain one.
    std::string cmd = "cd '" + stage.string() + "' && zip -q -X " + (f.stored ? "-0 " : "-9 ") +
                      (password.empty() ? "" : "-P '" + password + "' ") + "'" + zipPath.string() +
                      "' '" + f.name + "'";
    // A failed ASSERT leaves only this function: the calling test goes on, and the staging
    // directory stays.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::filesystem::remove_all(stage);
}

// A zip written byte by byte, for layouts Info-ZIP does not make: encrypted entries without
// a data descriptor (the password check byte is then the CRC's high byte), names flagged
// as UTF-8.
struct RawEntry {
  std::string name;
  std::string data;
  bool deflate = false;
  const char* password = nullptr;  // encrypt with it
  bool utf8Flag = false;
};

// Lays out a local header and body for each entry, then the central directory, then the end
// record. The directory is gathered alongside in central, because it needs each entry's offset but
// must follow all the bodies.
inline std::string BuildZip(const std::vector<RawEntry>& entries) {
  // Zip numbers are little-endian; shifting out single bytes gives that order on any host.
  auto le16 = [](std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto le32 = [&](std::string& s, uint32_t v) {
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
  };
  std::string zip, central;
  for (const RawEntry& e : entries) {
    // Taken over the plain data, before compression and encryption, as the format requires.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    std::string body = e.data;
    if (e.deflate) {
      std::vector<uint8_t> out(compressBound(static_cast<uLong>(e.data.size())) + 64);
      z_stream z{};
      // Negative window bits produce raw deflate, since zip entries carry no zlib header. The
      // output buffer is sized ahead so that a single Z_FINISH call can complete.
      deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
      z.avail_in = static_cast<uInt>(e.data.size());
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, Z_FINISH);
      body.assign(reinterpret_cast<char*>(out.data()), z.total_out);
      deflateEnd(&z);
    }
    // Bit 0 marks encryption, bit 11 a UTF-8 name.
    uint32_t flag = (e.password ? 1u : 0u) | (e.utf8Flag ? 0x800u : 0u);
    if (e.password) {
      // The key state moves on with every byte, so the 12-byte header (11 filler bytes and the
      // check byte) and the body must pass through the same object in this order.
      ZipCryptoKeys keys(e.password);
      std::string sealed;
      for (int i = 0; i < 11; ++i)
        sealed += static_cast<char>(keys.Encrypt(static_cast<uint8_t>(i * 37)));
      sealed += static_cast<char>(keys.Encrypt(static_cast<uint8_t>(crc >> 24)));
      for (char ch : body) sealed += static_cast<char>(keys.Encrypt(static_cast<uint8_t>(ch)));
      body = sealed;
    }
    // Read before the local header is appended, so it points at that header.
    const uint32_t offset = static_cast<uint32_t>(zip.size());
    const uint32_t method = e.deflate ? 8 : 0;
    // The fields from flags to extra length are the same in both headers, so they are built once.
    std::string common;
    le16(common, flag);
    le16(common, method);
    le32(common, 0x5A210000);  // time 0, some date
    le32(common, crc);
    // The compressed size includes the encryption header: 5 stored bytes with a password give 17
    // here and 5 in the next field.
    le32(common, static_cast<uint32_t>(body.size()));
    le32(common, static_cast<uint32_t>(e.data.size()));
    le16(common, static_cast<uint32_t>(e.name.size()));
    le16(common, 0);  // extra
    zip += std::string("PK\x03\x04", 4);
    le16(zip, 20);
    zip += common + e.name + body;
    central += std::string("PK\x01\x02", 4);
    le16(central, 20);
    le16(central, 20);
    central += common;
    le16(central, 0);  // comment
    le16(central, 0);  // disk
    le16(central, 0);  // internal attributes
    le32(central, 0);  // external attributes
    le32(central, offset);
    central += e.name;
  }
  const uint32_t dirOffset = static_cast<uint32_t>(zip.size());
  zip += central;
  zip += std::string("PK\x05\x06", 4);
  le16(zip, 0);
  le16(zip, 0);
  // Entries on this disk, then in total; equal, as there is one disk. The fields are 16 bits wide,
  // so at most 65535 entries fit.
  le16(zip, static_cast<uint32_t>(entries.size()));
  le16(zip, static_cast<uint32_t>(entries.size()));
  le32(zip, static_cast<uint32_t>(central.size()));
  le32(zip, dirOffset);
  le16(zip, 0);
  return zip;
}

}  // namespace hge::testing
