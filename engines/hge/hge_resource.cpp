/*
 * Finds resource files by name, in the attached packs and then on disk, and returns their bytes.
 * Load does the search for both kinds of caller; Resource_Load wraps it, copying the bytes into a
 * malloc buffer and logging the failure. A mutex guards the pack list and is held while packs are
 * read, so a pack cannot be removed in the middle of a read. The disk part runs without it.
 */
#include "engines/hge/hge_resource.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace hge {

void ResourceFiles::Report(const std::string& text) const {
  if (m_Log) m_Log(text);
}

bool ResourceFiles::Resource_AttachPack(const char* filename, const char* password) {
  if (filename == nullptr) return false;
  auto path = m_AppDir.Find(filename);
  if (!path) {
    Report(std::string("Resource_AttachPack: no pack file ") + filename);
    return false;
  }
  const std::string key = path->string();
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Attached& a : m_Packs) {
      // The password is not looked at here: a file that is already attached answers true whatever
      // password comes with it.
      if (a.key == key) return true;
    }
  }
  std::string error;
  auto pack = ResourcePack::OpenFile(*path, password != nullptr ? password : "", error);
  if (!pack) {
    Report("Resource_AttachPack: " + error);
    return false;
  }
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Packs.push_back({key, std::move(pack)});
  return true;
}

void ResourceFiles::Resource_RemovePack(const char* filename) {
  if (filename == nullptr) return;
  auto path = m_AppDir.Find(filename);
  if (!path) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Compares resolved paths, so a pack can be removed under another spelling of the name it was
  // attached with, as long as both resolve to the same file.
  std::erase_if(m_Packs, [&](const Attached& a) { return a.key == path->string(); });
}

void ResourceFiles::Resource_RemoveAllPacks() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Packs.clear();
}

size_t ResourceFiles::PackCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Packs.size();
}

bool ResourceFiles::Load(std::string_view gbkName, std::vector<uint8_t>& out, std::string& error) {
  if (gbkName.empty()) {
    error = "empty resource name";
    return false;
  }
  // Packs hold names relative to the application directory; an absolute name inside it is
  // looked up by its relative part too.
  auto relative = m_AppDir.Relative(gbkName);
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Attached& a : m_Packs) {
      auto result = a.pack->Read(gbkName, out, error);
      if (result == ResourcePack::ReadResult::NotFound && relative) {
        // The relative name is UTF-8 and is converted to GBK, the encoding of the names the packs
        // are asked for.
        result = a.pack->Read(platform::text::Utf8ToGbk(*relative), out, error);
      }
      if (result == ResourcePack::ReadResult::Ok) return true;
      // A damaged entry ends the search: neither a later pack nor a file on disk stands in for it.
      // Only NotFound moves on to the next pack.
      if (result == ResourcePack::ReadResult::Damaged) return false;
    }
  }
  auto path = m_AppDir.Find(gbkName);
  if (!path) {
    error = std::string(gbkName) + ": not in any pack nor on disk";
    return false;
  }
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(*path, ec);
  // Checked before the allocation below, so an oversized file costs no memory. The disk has the
  // same limit as a pack entry.
  if (ec || size > ResourcePack::kMaxEntryBytes) {
    error = path->string() + (ec ? ": " + ec.message() : ": too large");
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(*path, std::ios::binary);
  // read fails when fewer than size bytes arrive, for example when the file shrank after its size
  // was taken. out is assigned only after a full read, so a failure on disk leaves it as it was.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = path->string() + ": cannot be read";
    return false;
  }
  out = std::move(bytes);
  return true;
}

void* ResourceFiles::Resource_Load(const char* filename, DWORD* size) {
  if (size != nullptr) *size = 0;
  if (filename == nullptr) return nullptr;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!Load(filename, bytes, error)) {
    Report("Resource_Load: " + error);
    return nullptr;
  }
  // An empty file still gets one byte, so that null means failure and an empty resource is a valid
  // pointer with size 0.
  void* buffer = std::malloc(bytes.empty() ? 1 : bytes.size());
  if (buffer == nullptr) return nullptr;
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  if (size != nullptr) *size = static_cast<DWORD>(bytes.size());
  return buffer;
}

// Has to be free, since Resource_Load allocates with malloc; null is allowed.
void ResourceFiles::Resource_Free(void* res) { std::free(res); }

std::string ResourceFiles::Resource_MakePath(const char* filename) const {
  if (filename == nullptr || *filename == '\0') {
    return platform::files::ToWindowsName(m_AppDir.Root().string()) + "\\";
  }
  auto path = m_AppDir.MakePath(filename);
  return path.empty() ? std::string() : platform::files::ToWindowsName(path.string());
}

}  // namespace hge
