// Test fixture of the engine's tests: virtual time, synthetic glyphs, a scratch directory
// (mkdtemp) as base and current directory, the engine's log captured, a window with a graph
// of its size, and a writer of small TGA files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/vantor_testing.h"
#include "engines/vantor/vantor_types.h"
#include "platform/diag/diag_capture.h"
#include "platform/files/path_map.h"
#include "platform/gfx/glyph_face.h"
#include "platform/testing/reset.h"
#include "platform/win/window.h"

namespace vantor::test {

// An uncompressed 32-bit TGA, top-left origin, 8 alpha bits.
inline std::vector<uint8_t> Tga32(const platform::gfx::Surface& s) {
  // The zeros left in the 18-byte header mean no image id, no colour map and an origin of 0.
  std::vector<uint8_t> out(18, 0);
  out[2] = 2;
  // Sizes are stored low byte first: a width of 300 (0x012C) becomes 2C 01.
  out[12] = static_cast<uint8_t>(s.Width());
  out[13] = static_cast<uint8_t>(s.Width() >> 8);
  out[14] = static_cast<uint8_t>(s.Height());
  out[15] = static_cast<uint8_t>(s.Height() >> 8);
  out[16] = 32;
  // 0x20 sets the top-left origin, so rows are written from y = 0 down; 0x08 gives the alpha bits.
  out[17] = 0x28;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const auto c = s.At(x, y);
      // Low byte first turns ARGB into the file's blue, green, red, alpha order: 0xFF102030
      // becomes 30 20 10 FF.
      out.insert(out.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)});
    }
  }
  return out;
}

inline const char* TestWindowClass() {
  // A static initialiser runs once per process, so later tests do not register the class again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "DravoVantorTest";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "DravoVantorTest";
}

// A derived fixture that overrides SetUp calls this one first, since it prepares the directory,
// capture and graph; its TearDown calls this one last.
class VantorTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 8;

  void SetUp() override {
    platform::testing::ResetThisThread();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/dravo-vantor-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
    platform::files::SetBaseDirectory(m_Dir.string());
    m_Capture = std::make_unique<platform::diag::ScopedCapture>();
    m_Window = CreateWindowExA(0, TestWindowClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_Graph.Create(m_Window, kWidth, kHeight));
    testing::EnableDrawLog(true);
  }
  void TearDown() override {
    // Switching off also empties the draw log, so no records reach the next test.
    testing::EnableDrawLog(false);
    m_Capture.reset();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
    std::filesystem::remove_all(m_Dir);
  }

  void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto path = m_Dir / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // call returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& relative, const std::string& text) {
    WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }

  std::filesystem::path m_Dir;
  // The engine's lines since the last ClearLog.
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    const auto lines = m_Capture->Lines("vantor");
    // Starts at m_Seen: with 5 lines captured and ClearLog called after the third, indexes 3 and 4
    // are returned.
    for (size_t i = m_Seen; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
  }
  // Moves the starting mark only; the captured lines stay in m_Capture.
  void ClearLog() { m_Seen = m_Capture->Lines("vantor").size(); }

  std::unique_ptr<platform::diag::ScopedCapture> m_Capture;
  size_t m_Seen = 0;
  HWND m_Window = nullptr;
  VGraph m_Graph;
};

}  // namespace vantor::test
