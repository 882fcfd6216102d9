/*
 * Reads a file's version block: the fixed record, then one translation, then the strings stored
 * under it. Open clears the object first, so a failed call leaves it empty, not with the last
 * file's data.
 */
#include "kv2/adapter/file_version_info.h"

#include <cstdio>
#include <cstring>
#include <vector>

void CFileVersionInfo::Reset() {
  m_Fixed = VS_FIXEDFILEINFO{};
  for (std::string& text : m_Strings) text.clear();
  m_Translation = 0;
}

bool CFileVersionInfo::Open(const char* path) {
  Reset();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return false;
  std::vector<uint8_t> block(size);
  if (!GetFileVersionInfoA(path, handle, size, block.data())) return false;
  void* value = nullptr;
  UINT length = 0;
  // A record of another size is not copied; the fixed part then stays zero and reading goes on.
  if (VerQueryValueA(block.data(), "\\", &value, &length) && length == sizeof m_Fixed)
    std::memcpy(&m_Fixed, value, sizeof m_Fixed);
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) ||
      length < 4)
    return true;  // no translation: the strings stay empty
  // At least one entry exists, since shorter data has returned above, so front() below is valid.
  std::vector<uint32_t> entries(length / 4);
  std::memcpy(entries.data(), value, entries.size() * 4);
  const unsigned language = GetUserDefaultLangID();
  auto find = [&entries](auto matches) -> const uint32_t* {
    for (const uint32_t& e : entries)
      if (matches(e & 0xFFFF)) return &e;
    return nullptr;
  };
  // Tries the exact language, then the same primary language (low byte: 0x0404 serves a user with
  // 0x0804), then neutral, then English, then the first entry.
  const uint32_t* chosen = find([&](unsigned l) { return l == language; });
  if (!chosen) chosen = find([&](unsigned l) { return (l & 0xFF) == (language & 0xFF); });
  if (!chosen) chosen = find([](unsigned l) { return l == 0; });
  if (!chosen) chosen = find([](unsigned l) { return (l & 0xFF) == 0; });
  if (!chosen) chosen = find([](unsigned l) { return l == 9; });
  if (!chosen) chosen = find([](unsigned l) { return (l & 0xFF) == 9; });
  if (!chosen) chosen = &entries.front();
  m_Translation = *chosen;
  // Must keep the order of the enum in the header, which indexes m_Strings.
  static const char* const kNames[kStringCount] = {
      "CompanyName", "FileDescription", "FileVersion",  "InternalName",
      "LegalCopyright", "OriginalFileName", "ProductName", "ProductVersion",
      "Comments", "LegalTrademarks", "PrivateBuild", "SpecialBuild"};
  char prefix[64];
  // Language first, then code page: 0x04B00804 gives 080404B0.
  std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", *chosen & 0xFFFF,
                *chosen >> 16);
  for (int i = 0; i < kStringCount; ++i) {
    const std::string name = std::string(prefix) + kNames[i];
    // A string the file lacks stays empty. The value is copied because it points into `block`.
    if (VerQueryValueA(block.data(), name.c_str(), &value, &length) && value != nullptr)
      m_Strings[i] = static_cast<const char*>(value);
  }
  return true;
}
