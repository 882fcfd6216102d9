/*
 * Builds version blocks from ".version" description files and answers queries on them. The size
 * call and the copy call each read the description and build the block anew through BuildBlock;
 * VerQueryValueA then works only on the caller's copy. The block holds the magic, the total size,
 * 52 bytes of fixed information, a counted list of translations and a counted list of key and
 * value strings. Writer and reader share this layout, so a change to one needs the same change in
 * the other.
 */
#include "platform/files/version_info.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/le_bytes.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/files/profile_text.h"
#include "platform/text/name_case.h"

namespace platform::files {
namespace {

constexpr char kMagic[4] = {'D', 'R', 'V', 'V'};
std::atomic<LANGID> userLanguage{0x0804};

using bytes::GetLe32;
using bytes::PutLe32;

// "a.b.c.d" to the two 32-bit halves; missing numbers are 0.
void ParseVersion(const std::string& text, uint32_t& ms, uint32_t& ls) {
  uint32_t parts[4] = {0, 0, 0, 0};
  size_t at = 0;
  // After a trailing dot, at equals the text size, which substr still accepts; parts after the
  // fourth are ignored.
  for (int i = 0; i < 4 && at <= text.size(); ++i) {
    size_t dot = text.find_first_of(".,", at);
    parts[i] = ParseProfileInt(text.substr(at, dot == std::string::npos ? dot : dot - at)) & 0xFFFF;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  ms = (parts[0] << 16) | parts[1];
  ls = (parts[2] << 16) | parts[3];
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

// The block for the file's description, or empty when it has none.
std::string BuildBlock(LPCSTR fileName) {
  // A null name, an unresolved or absent description and a failed open all end as an empty block,
  // which callers report as a missing resource. An existing but empty description still gives a
  // block, because the header and both counts are written regardless.
  if (!fileName) return {};
  std::string descriptionName = std::string(fileName) + ".version";
  auto resolved = ResolvePath(descriptionName);
  if (!resolved || !resolved->exists) return {};
  std::FILE* f = std::fopen(resolved->linuxPath.c_str(), "rb");
  if (!f) return {};
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return VersionBlockFromDescription(bytes);
}

}  // namespace

std::string VersionBlockFromDescription(std::string_view description) {
  ProfileText text(description);

  std::string block(kMagic, 4);
  PutLe32(block, 0);  // total size, filled in below
  uint32_t fileMs = 0, fileLs = 0, productMs = 0, productLs = 0;
  ParseVersion(text.Find("Version", "FileVersion").value_or(""), fileMs, fileLs);
  ParseVersion(text.Find("Version", "ProductVersion").value_or(""), productMs, productLs);
  const uint32_t fixed[13] = {0xFEEF04BD, 0x00010000, fileMs, fileLs, productMs, productLs, 0x3F,
                              0,          0x40004,    1,      0,      0,         0};
  for (uint32_t v : fixed) PutLe32(block, v);

  std::vector<std::string> translations;
  std::string list = text.Find("Version", "Translation").value_or("");
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    std::string item = list.substr(at, comma == std::string::npos ? comma : comma - at);
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    while (!item.empty() && item.back() == ' ') item.pop_back();
    // Only items of exactly eight characters count. Upper case gives the section name and the
    // stored keys one spelling.
    if (item.size() == 8) translations.push_back(Upper(item));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  PutLe32(block, static_cast<uint32_t>(translations.size()));
  for (const auto& t : translations) {
    uint32_t pair = ParseProfileInt("0x" + t);
    // The text has the language first, but the entry keeps it in the low half: 080404B0 becomes
    // 0x04B00804.
    PutLe32(block, (pair >> 16) | ((pair & 0xFFFF) << 16));
  }
  std::vector<std::pair<std::string, std::string>> strings;
  for (const auto& t : translations) {
    for (const auto& key : text.KeyNames(t)) {
      // Keys are stored as full query paths, so a lookup is a single comparison per string.
      strings.emplace_back("\\StringFileInfo\\" + t + "\\" + key, text.Find(t, key).value_or(""));
    }
  }
  PutLe32(block, static_cast<uint32_t>(strings.size()));
  for (const auto& [key, value] : strings) {
    block += key;
    block += '\0';
    block += value;
    block += '\0';
  }
  uint32_t total = static_cast<uint32_t>(block.size());
  // The size is known only now; it goes little-endian into bytes 4 to 7, reserved after the magic.
  for (int i = 0; i < 4; ++i) block[4 + i] = static_cast<char>((total >> (8 * i)) & 0xFF);
  return block;
}

void SetUserDefaultLanguage(LANGID language) { userLanguage = language; }

}  // namespace platform::files

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, DWORD* handle) {
  if (handle) *handle = 0;
  std::string block = platform::files::BuildBlock(fileName);
  if (block.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD length, LPVOID data) {
  std::string block = platform::files::BuildBlock(fileName);
  if (block.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  // The description may have grown since the size call, so the length is checked against the block
  // just built.
  if (!data || length < block.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
  using platform::bytes::GetLe32;
  if (!block || !subBlock || !buffer || !length) return FALSE;
  const auto* base = static_cast<const unsigned char*>(block);
  if (std::memcmp(base, platform::files::kMagic, 4) != 0) return FALSE;
  uint32_t total = GetLe32(base + 4);
  constexpr uint32_t kFixedAt = 8;
  constexpr uint32_t kCountAt = kFixedAt + 52;
  // 68 bytes is the smallest block: 60 up to the translation count, plus the two counts with
  // nothing in them.
  if (total < kCountAt + 8) return FALSE;
  std::string query = subBlock;
  if (query.empty() || query == "\\") {
    *buffer = const_cast<unsigned char*>(base + kFixedAt);
    *length = 52;
    return TRUE;
  }
  uint32_t translations = GetLe32(base + kCountAt);
  // Dividing the space left avoids an overflow in translations * 4 and keeps room for the string
  // count. A total of 76 allows at most two entries.
  if (translations > (total - kCountAt - 8) / 4) return FALSE;
  uint32_t stringsAt = kCountAt + 4 + translations * 4;
  if (platform::text::SameNameIgnoringCase(query, "\\VarFileInfo\\Translation")) {
    if (translations == 0) return FALSE;
    *buffer = const_cast<unsigned char*>(base + kCountAt + 4);
    *length = translations * 4;
    return TRUE;
  }
  uint32_t count = GetLe32(base + stringsAt);
  const char* p = reinterpret_cast<const char*>(base + stringsAt + 4);
  const char* end = reinterpret_cast<const char*>(base + total);
  // Strings lie end to end as key, zero, value, zero. Each search stops at the block's end, and a
  // missing terminator ends the query with FALSE.
  for (uint32_t i = 0; i < count && p < end; ++i) {
    const char* keyEnd = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    if (!keyEnd) return FALSE;
    const char* value = keyEnd + 1;
    const char* valueEnd =
        value < end
            ? static_cast<const char*>(std::memchr(value, 0, static_cast<size_t>(end - value)))
            : nullptr;
    if (!valueEnd) return FALSE;
    if (platform::text::SameNameIgnoringCase(std::string_view(p, static_cast<size_t>(keyEnd - p)),
                                             query)) {
      *buffer = const_cast<char*>(value);
      *length = static_cast<UINT>(valueEnd - value + 1);
      return TRUE;
    }
    p = valueEnd + 1;
  }
  return FALSE;
}

LANGID GetUserDefaultLangID() { return platform::files::userLanguage; }
