// Test fixture of the hall host's tests: a fresh thread state with virtual time, synthetic
// glyphs, and a scratch folder (mkdtemp) as the hall's folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/diag/diag_capture.h"
#include "platform/files/path_map.h"
#include "platform/gfx/glyph_face.h"
#include "platform/testing/reset.h"

namespace hall_host::test {

// Gives each test its own folder and a clean thread state, so that files, virtual time and
// captured log lines do not leak between tests. Derived fixtures call SetUp first and TearDown
// last.
class HostTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::testing::ResetThisThread();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
    // A writable array is needed, because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/dravo-hall-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    // Relative file names now resolve inside the scratch folder.
    platform::files::SetBaseDirectory(m_Dir.string());
    m_Capture = std::make_unique<platform::diag::ScopedCapture>();
  }
  void TearDown() override {
    // State is reset before the folder is removed, and the glyph source returns to System for
    // tests outside this fixture.
    platform::testing::ResetThisThread();
    m_Capture.reset();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
    std::filesystem::remove_all(m_Dir);
  }
  void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto path = m_Dir / relative;
    // Creates missing parent folders, so a name such as "common/default.ini" can be written
    // directly.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& relative, const std::string& text) {
    // Goes through the binary writer, so line ends and GBK bytes reach the file unchanged.
    WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }

  std::filesystem::path m_Dir;
  std::unique_ptr<platform::diag::ScopedCapture> m_Capture;
};

}  // namespace hall_host::test
