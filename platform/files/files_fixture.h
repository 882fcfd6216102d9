// Test fixture: a fresh base directory under the build tree for each test, made the base and
// current directory, with small helpers to lay files out in it (UTF-8 names on disk).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace platform::files::testing {

class BaseDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(DRAVO_BINARY_DIR) / "test-files" /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "base");
    base_ = (root_ / "base").string();
    SetBaseDirectory(base_);
    SetModulePath("");
    SetTempDirectory((root_ / "base").string());
  }

  void Write(const std::string& relUtf8, const std::string& bytes) {
    auto p = std::filesystem::path(base_) / relUtf8;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relUtf8) const {
    std::ifstream in(std::filesystem::path(base_) / relUtf8, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Has(const std::string& relUtf8) const {
    return std::filesystem::exists(std::filesystem::path(base_) / relUtf8);
  }
  // The Windows name (GBK) of a path under the base directory.
  std::string Win(const std::string& relUtf8 = "") const {
    std::string name = ToWindowsName(base_);
    if (!relUtf8.empty()) name += "\\" + text::Utf8ToGbk(relUtf8);
    return name;
  }

  std::filesystem::path root_;
  std::string base_;
};

}  // namespace platform::files::testing
