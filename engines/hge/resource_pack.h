// One zip resource pack held in memory and read through minizip. Entries may be stored or
// deflated and may carry traditional PKWARE encryption, which we decrypt ourselves over
// minizip's raw entry reads; every entry's CRC-32 is checked. Every size and offset comes
// from outside bytes and is checked: a damaged pack gives a clear error, never a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hge {

class ResourcePack {
 public:
  // Larger entries or packs are refused (a skin's images are far smaller).
  static constexpr uint64_t kMaxEntryBytes = 64u << 20;
  static constexpr uint64_t kMaxPackBytes = 512u << 20;

  // Opens a pack; when any entry is encrypted, the password is proved on the smallest
  // encrypted entry (decrypted and CRC-checked in full). Null with a reason in `error`
  // for a missing, damaged or foreign file and for a wrong or missing password.
  static std::unique_ptr<ResourcePack> Open(std::vector<uint8_t> bytes, std::string password,
                                            std::string& error);
  static std::unique_ptr<ResourcePack> OpenFile(const std::filesystem::path& path,
                                                std::string password, std::string& error);
  ~ResourcePack();
  ResourcePack(const ResourcePack&) = delete;
  ResourcePack& operator=(const ResourcePack&) = delete;

  enum class ReadResult { Ok, NotFound, Damaged };
  // Looks the name up as ResourceKey does (`\` = `/`, ASCII case ignored).
  ReadResult Read(std::string_view gbkName, std::vector<uint8_t>& out, std::string& error);
  bool Contains(std::string_view gbkName) const;
  size_t EntryCount() const { return m_Entries.size(); }
  // The stored names (GBK), in no particular order.
  std::vector<std::string> EntryNames() const;

 private:
  struct Entry {
    std::string name;  // as stored (GBK)
    uint64_t dirPos;   // minizip's position of the entry
    uint64_t fileNumber;
    uint32_t flag;
    uint32_t method;
    uint32_t dosDate;
    uint32_t crc;
    uint64_t compressedSize;
    uint64_t uncompressedSize;
  };
  ResourcePack() = default;
  bool ReadEntry(const Entry& entry, std::vector<uint8_t>& out, std::string& error);

  std::vector<uint8_t> m_Bytes;
  std::string m_Password;
  void* m_Zip = nullptr;                             // unzFile over m_Bytes
  std::mutex m_Mutex;                                // minizip keeps one read position
  std::unordered_map<std::string, Entry> m_Entries;  // by ResourceKey
};

}  // namespace hge
