// Test helpers: a scratch directory per test and zip packs made with Info-ZIP's zip.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hge::testing {

inline std::filesystem::path ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "hge" /
             (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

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
  std::filesystem::remove(zipPath);
  for (const PackFile& f : files) WriteFile(stage / f.name, f.content);
  for (const PackFile& f : files) {
    std::string cmd = "cd '" + stage.string() + "' && zip -q -X " + (f.stored ? "-0 " : "-9 ") +
                      (password.empty() ? "" : "-P '" + password + "' ") + "'" +
                      zipPath.string() + "' '" + f.name + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::filesystem::remove_all(stage);
}

}  // namespace hge::testing
