// A private copy of the generated kv2 skin tree for one test (a fresh temporary directory,
// removed afterwards), so tests that write settings, logs or records never meet each other.
#pragma once

#include <filesystem>
#include <string>

namespace kv2::testing {

class SkinCopy {
 public:
  // Copies the build's skins/kv2 tree; Ok() tells whether it worked.
  SkinCopy();
  ~SkinCopy();
  SkinCopy(const SkinCopy&) = delete;
  SkinCopy& operator=(const SkinCopy&) = delete;

  bool Ok() const { return !m_Root.empty(); }
  const std::filesystem::path& Root() const { return m_Root; }
  // The install directory as the hall gives it: Windows form with a trailing backslash.
  std::string InstallDir() const;
  // Where the copy came from.
  static std::filesystem::path Source();

 private:
  std::filesystem::path m_Root;
};

}  // namespace kv2::testing
