/*
 * Opens a zip held in memory, indexes its directory by ResourceKey and unpacks entries on request.
 * OpenFile loads the bytes and passes them to Open, which hands them to minizip through the Mem
 * callbacks, fills m_Entries and tries the password. Read finds an entry and, under the mutex,
 * lets ReadEntry fetch the raw bytes, decrypt, inflate and check them. The index does not change
 * after Open, but the minizip handle and its position are shared by all reads.
 */
#include "engines/hge/resource_pack.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "engines/hge/resource_name.h"
#include "engines/hge/zip_crypto.h"
#include "platform/text/gbk.h"

namespace hge {
namespace {

// minizip reads the pack through these callbacks over the bytes held in memory.
struct MemoryFile {
  // Borrowed from the pack's m_Bytes, which must stay in place until MemClose.
  const std::vector<uint8_t>* bytes;
  uint64_t pos;
};

// The opaque pointer is the last field of the io table in Open. Write modes are refused, so
// MemWrite has nothing to do.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0) return nullptr;
  return new MemoryFile{static_cast<const std::vector<uint8_t>*>(opaque), 0};
}
uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // Near the end a read is cut to what is left: with 100 bytes and pos 90, a request for 20
  // returns 10.
  uint64_t left = f->bytes->size() - std::min<uint64_t>(f->pos, f->bytes->size());
  uint64_t n = std::min<uint64_t>(size, left);
  if (n > 0) std::memcpy(buf, f->bytes->data() + f->pos, static_cast<size_t>(n));
  f->pos += n;
  return static_cast<uLong>(n);
}
uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->pos; }
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<MemoryFile*>(stream);
  const uint64_t size = f->bytes->size();
  uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                  : origin == ZLIB_FILEFUNC_SEEK_CUR ? f->pos
                                                     : size;
  // Written without base + offset, which could overflow. With size 100, base 90 and offset 20, 90
  // > 80 refuses the seek. The position can therefore never pass the end.
  if (offset > size || base > size - offset) return -1;
  f->pos = base + offset;
  return 0;
}
int ZCALLBACK MemClose(voidpf, voidpf stream) {
  delete static_cast<MemoryFile*>(stream);
  return 0;
}
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

constexpr uint32_t kFlagEncrypted = 0x0001;
constexpr uint32_t kFlagDataDescriptor = 0x0008;
constexpr uint32_t kFlagStrongEncryption = 0x0040;
constexpr uint32_t kFlagUtf8Name = 0x0800;

bool Inflate(const uint8_t* data, size_t size, uint64_t expected, std::vector<uint8_t>& out,
             std::string& error) {
  // ReadEntry has already limited both sizes, so this allocation is bounded and the uInt casts
  // below lose nothing.
  out.assign(static_cast<size_t>(expected), 0);
  z_stream z{};
  // Negative window bits mean raw deflate: zip entries carry no zlib header or trailer.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    error = "inflate cannot start";
    return false;
  }
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  // One spare byte shows a stream that would inflate to more than it claims.
  uint8_t spare = 0;
  // An empty entry still needs room for one byte, since inflate cannot work with a null output
  // pointer. A byte written there makes the total 1 and fails the size check.
  z.next_out = out.empty() ? &spare : out.data();
  z.avail_out = out.empty() ? 1 : static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  uint64_t produced = z.total_out;
  // The output is full but the end of the stream was not seen. If 10 bytes were expected, a
  // correct stream now ends with the total still 10, while a longer one writes into the spare byte
  // and is refused.
  if (rc == Z_BUF_ERROR && !out.empty() && z.avail_out == 0) {
    z.next_out = &spare;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    produced = z.total_out;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END || produced != expected) {
    error =
        rc == Z_STREAM_END ? "deflated data does not match its size" : "deflated data is damaged";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ResourcePack> ResourcePack::OpenFile(const std::filesystem::path& path,
                                                     std::string password, std::string& error) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "pack " + path.string() + ": " + ec.message();
    return nullptr;
  }
  // Checked before the buffer is allocated; Open repeats the test for callers that bring their own
  // bytes.
  if (size > kMaxPackBytes) {
    error = "pack " + path.string() + ": too large";
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "pack " + path.string() + ": cannot be read";
    return nullptr;
  }
  auto pack = Open(std::move(bytes), std::move(password), error);
  if (!pack) error = "pack " + path.string() + ": " + error;
  return pack;
}

std::unique_ptr<ResourcePack> ResourcePack::Open(std::vector<uint8_t> bytes, std::string password,
                                                 std::string& error) {
  if (bytes.size() > kMaxPackBytes) {
    error = "too large";
    return nullptr;
  }
  std::unique_ptr<ResourcePack> pack(new ResourcePack());
  // The bytes must reach their final place before io takes the address of m_Bytes. The pack lives
  // on the heap, so that address holds when the unique_ptr is moved.
  pack->m_Bytes = std::move(bytes);
  pack->m_Password = std::move(password);
  zlib_filefunc64_def io{MemOpen, MemRead,  MemWrite, MemTell,
                         MemSeek, MemClose, MemError, &pack->m_Bytes};
  unzFile zip = unzOpen2_64("pack", &io);
  if (zip == nullptr) {
    error = "not a zip file (or its directory is damaged)";
    return nullptr;
  }
  // Stored at once, so that each early return below closes the handle through the destructor.
  pack->m_Zip = zip;

  int rc = unzGoToFirstFile(zip);
  const Entry* smallestEncrypted = nullptr;
  // Leaves room for 65535 name bytes, the most that zip's 16-bit length field can state.
  std::vector<char> nameBuffer(65536);
  while (rc == UNZ_OK) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(),
                                static_cast<uLong>(nameBuffer.size() - 1), nullptr, 0, nullptr,
                                0) != UNZ_OK) {
      error = "damaged directory entry";
      return nullptr;
    }
    std::string name(nameBuffer.data(),
                     std::min<size_t>(info.size_filename, nameBuffer.size() - 1));
    // Names marked as UTF-8 are converted before the key is made, because lookups come in GBK.
    if ((info.flag & kFlagUtf8Name) != 0) name = platform::text::Utf8ToGbk(name);
    unz64_file_pos pos;
    if (unzGetFilePos64(zip, &pos) != UNZ_OK) {
      error = "damaged directory entry";
      return nullptr;
    }
    if (!name.empty() && name.back() != '/' && name.back() != '\\') {
      Entry e{name,
              pos.pos_in_zip_directory,
              pos.num_of_file,
              static_cast<uint32_t>(info.flag),
              static_cast<uint32_t>(info.compression_method),
              static_cast<uint32_t>(info.dosDate),
              static_cast<uint32_t>(info.crc),
              info.compressed_size,
              info.uncompressed_size};
      // When two names give the same key, the first entry stays and the later one is ignored.
      auto [it, added] = pack->m_Entries.emplace(ResourceKey(name), e);
      if (added && (e.flag & kFlagEncrypted) != 0 &&
          (smallestEncrypted == nullptr || e.compressedSize < smallestEncrypted->compressedSize)) {
        // Growing an unordered_map does not move its elements, so this pointer stays valid while
        // more entries are added.
        smallestEncrypted = &it->second;
      }
    }
    rc = unzGoToNextFile(zip);
  }
  // Only the end-of-list code is a normal finish; any other means that the walk broke off, and the
  // pack is refused.
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    error = "damaged directory";
    return nullptr;
  }
  if (smallestEncrypted != nullptr) {
    if (pack->m_Password.empty()) {
      error = "the pack is encrypted and no password is set";
      return nullptr;
    }
    std::vector<uint8_t> probe;
    std::string why;
    // The full read matters because the header check compares a single byte, which a wrong
    // password can match by chance; the CRC then exposes it. No lock is needed, as nobody else has
    // the pack yet.
    if (!pack->ReadEntry(*smallestEncrypted, probe, why)) {
      error = "wrong password or damaged pack (" + why + ")";
      return nullptr;
    }
  }
  return pack;
}

ResourcePack::~ResourcePack() {
  // Member destructors run after this body, so m_Bytes still exists while minizip closes its
  // stream.
  if (m_Zip != nullptr) unzClose(static_cast<unzFile>(m_Zip));
}

std::vector<std::string> ResourcePack::EntryNames() const {
  std::vector<std::string> names;
  for (const auto& [key, entry] : m_Entries) names.push_back(entry.name);
  return names;
}

bool ResourcePack::Contains(std::string_view gbkName) const {
  return m_Entries.count(ResourceKey(gbkName)) != 0;
}

ResourcePack::ReadResult ResourcePack::Read(std::string_view gbkName, std::vector<uint8_t>& out,
                                            std::string& error) {
  // The index is fixed after Open, so the lookup needs no lock. A missing name leaves both out and
  // error untouched, and a damaged entry leaves out untouched.
  auto it = m_Entries.find(ResourceKey(gbkName));
  if (it == m_Entries.end()) return ReadResult::NotFound;
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<uint8_t> data;
  if (!ReadEntry(it->second, data, error)) {
    error = it->second.name + ": " + error;
    return ReadResult::Damaged;
  }
  out = std::move(data);
  return ReadResult::Ok;
}

// Uses the shared minizip position, so the caller must hold m_Mutex once the pack is in use. The
// size and method checks come before any buffer is allocated.
bool ResourcePack::ReadEntry(const Entry& e, std::vector<uint8_t>& out, std::string& error) {
  // The compressed size includes the encryption header, so a stored, encrypted entry is a little
  // longer than its contents; the extra 64 bytes allow for that.
  if (e.uncompressedSize > kMaxEntryBytes || e.compressedSize > kMaxEntryBytes + 64) {
    error = "entry too large";
    return false;
  }
  if ((e.flag & kFlagStrongEncryption) != 0) {
    error = "strong encryption is not supported";
    return false;
  }
  if (e.method != 0 && e.method != Z_DEFLATED) {
    error = "compression method " + std::to_string(e.method) + " is not supported";
    return false;
  }
  // Deflate expands at most about 1032:1; a size claim beyond that is a lie, refused before
  // anything is allocated for it.
  if (e.method == Z_DEFLATED && e.uncompressedSize > e.compressedSize * 1032 + 1024) {
    // Ten compressed bytes may claim at most 10 * 1032 + 1024 = 11344. The product cannot
    // overflow, because compressedSize was limited above.
    error = "entry claims an impossible size";
    return false;
  }
  unzFile zip = static_cast<unzFile>(m_Zip);
  unz64_file_pos pos{e.dirPos, e.fileNumber};
  int method = 0;
  int level = 0;
  // The final 1 asks for raw mode: minizip delivers the bytes still compressed and encrypted, and
  // skips its own CRC check.
  if (unzGoToFilePos64(zip, &pos) != UNZ_OK ||
      unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) {
    error = "entry header is damaged";
    return false;
  }
  std::vector<uint8_t> raw(static_cast<size_t>(e.compressedSize));
  size_t got = 0;
  while (got < raw.size()) {
    unsigned want = static_cast<unsigned>(
        std::min<size_t>(raw.size() - got, std::numeric_limits<int>::max() / 2));
    int n = unzReadCurrentFile(zip, raw.data() + got, want);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // Closed before the length test, so a short entry does not stay open.
  unzCloseCurrentFile(zip);
  if (got != raw.size()) {
    error = "entry data is cut short";
    return false;
  }

  size_t start = 0;
  if ((e.flag & kFlagEncrypted) != 0) {
    // Guards the read of the header's last byte and the subtraction of the header size below.
    if (raw.size() < kZipCryptoHeaderSize) {
      error = "encrypted entry shorter than its header";
      return false;
    }
    // The cipher's keys change with each byte, so every entry starts from fresh keys and the
    // header is decrypted along with the data.
    ZipCryptoKeys keys(m_Password);
    keys.Decrypt(std::span(raw.data(), raw.size()));
    // The header's last byte repeats the CRC's high byte, or the time's high byte when the
    // sizes follow the data.
    const uint8_t check = raw[kZipCryptoHeaderSize - 1];
    // For a CRC of 0x1234ABCD the byte must be 0x12. The time is the low half of dosDate, so
    // 0x5A6B7C8D gives 0x7C.
    const bool byCrc = check == static_cast<uint8_t>(e.crc >> 24);
    const bool byTime = check == static_cast<uint8_t>(e.dosDate >> 8);
    if (!(byCrc || ((e.flag & kFlagDataDescriptor) != 0 && byTime))) {
      error = "password check failed";
      return false;
    }
    start = kZipCryptoHeaderSize;
  }
  const uint8_t* data = raw.data() + start;
  const size_t size = raw.size() - start;
  std::vector<uint8_t> plain;
  if (e.method == 0) {
    if (size != e.uncompressedSize) {
      error = "stored entry does not match its size";
      return false;
    }
    plain.assign(data, data + size);
  } else if (!Inflate(data, size, e.uncompressedSize, plain, error)) {
    return false;
  }
  // The CRC covers the unpacked bytes, so this one test catches damage in storage, decryption or
  // inflation, and out is set only after it passes.
  if (Crc32Update(0, plain) != e.crc) {
    error = "CRC mismatch";
    return false;
  }
  out = std::move(plain);
  return true;
}

}  // namespace hge
