#include "platform/text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <tuple>
#include <vector>

namespace platform::text {
namespace {

// glibc's GBK is code page 936 (not GB18030, which would accept four-byte sequences
// the system never writes).
constexpr const char* kGbk = "GBK";
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kUtf16 = "UTF-16LE";

// How many input bytes an unconvertible or invalid unit at `p` (with `left` bytes left) takes.
using UnitLength = size_t (*)(const unsigned char* p, size_t left);

// Keeps one descriptor of each conversion open for the life of the process, so that iconv
// loads its conversion module once and never unloads it: otherwise a thread that ends closes
// its descriptors, the module is unloaded, and the next thread loads it again while others
// convert (a dlopen and dlclose race inside the loader that ThreadSanitizer reports, and
// wasted work for every short-lived thread).
void PinConversion(const char* to, const char* from) {
  static std::mutex lock;
  // Never destroyed: the pinned descriptors stay reachable until the process ends.
  static auto* pinned = new std::vector<std::tuple<const char*, const char*, iconv_t>>();
  const std::lock_guard<std::mutex> hold(lock);
  for (auto& [t, f, cd] : *pinned)
    if (std::strcmp(t, to) == 0 && std::strcmp(f, from) == 0) return;
  iconv_t cd = iconv_open(to, from);
  if (cd != reinterpret_cast<iconv_t>(-1)) pinned->emplace_back(to, from, cd);
}

// A converter from `from` to `to` in its initial state, kept per thread: a descriptor is not
// shared between threads, and opening one allocates tens of kilobytes, more than most
// conversions cost (a frame converts its texts every time it draws them). A thread's
// converters are closed when it ends; while it lives they are listed in a registry that is
// never destroyed, so they stay reachable to the end of the process. Null when iconv has no
// such conversion.
iconv_t Converter(const char* to, const char* from) {
  using Open = std::vector<std::tuple<const char*, const char*, iconv_t>>;
  static auto* lock = new std::mutex;
  static auto* live = new std::vector<Open*>;
  struct Cache {
    Open open;
    Cache() {
      const std::lock_guard<std::mutex> hold(*lock);
      live->push_back(&open);
    }
    ~Cache() {
      for (auto& [t, f, cd] : open) iconv_close(cd);
      const std::lock_guard<std::mutex> hold(*lock);
      std::erase(*live, &open);
    }
  };
  thread_local Cache cache;
  for (auto& [t, f, cd] : cache.open) {
    if (std::strcmp(t, to) == 0 && std::strcmp(f, from) == 0) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      return cd;
    }
  }
  PinConversion(to, from);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  cache.open.emplace_back(to, from, cd);
  return cd;
}

// Converts `in` (bytes) from one encoding to another in one pass; at an unconvertible or
// invalid input unit either substitutes `replacement` (in the target encoding) and skips the
// unit, or fails when `strict`.
bool Convert(const char* to, const char* from, const char* in, size_t inLen,
             const std::string& replacement, UnitLength unitLength, bool strict,
             std::string& out) {
  out.clear();
  iconv_t cd = Converter(to, from);
  if (cd == nullptr) return false;
  std::vector<char> buf(inLen * 4 + 16);
  char* src = const_cast<char*>(in);
  size_t srcLeft = inLen;
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ: unconvertible or invalid; EINVAL: truncated sequence at the end.
    if (strict) {
      ok = false;
      break;
    }
    out += replacement;
    size_t skip = unitLength(reinterpret_cast<const unsigned char*>(src), srcLeft);
    if (skip > srcLeft) skip = srcLeft;
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return ok;
}

// Length of the UTF-8 sequence starting with `b` (1 for a stray byte).
size_t Utf8UnitLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC2 && b < 0xE0) return 2;
  return 1;
}

// The bad units of each encoding: a UTF-8 sequence as long as its first byte says; a GBK lead
// byte with the byte after it when that can be a trail byte (0x40 or above), else one byte;
// one UTF-16 code unit.
size_t Utf8Unit(const unsigned char* p, size_t) { return Utf8UnitLength(p[0]); }
size_t GbkUnit(const unsigned char* p, size_t left) {
  return IsGbkLeadByte(p[0]) && left > 1 && p[1] >= 0x40 ? 2 : 1;
}
size_t OneByte(const unsigned char*, size_t) { return 1; }
size_t Utf16Unit(const unsigned char*, size_t) { return 2; }

std::string ToBytes(std::u16string_view s) {
  std::string bytes;
  bytes.reserve(s.size() * 2);
  for (char16_t c : s) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::u16string FromBytes(const std::string& bytes) {
  std::u16string s;
  s.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    s.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return s;
}

std::string FromGbk(const char* to, std::string_view gbk, const std::string& repl) {
  std::string out;
  Convert(to, kGbk, gbk.data(), gbk.size(), repl, GbkUnit, false, out);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return FromGbk(kUtf8, gbk, "?"); }

bool GbkToUtf8Strict(std::string_view gbk, std::string& out) {
  return Convert(kUtf8, kGbk, gbk.data(), gbk.size(), "", GbkUnit, true, out);
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  Convert(kGbk, kUtf8, utf8.data(), utf8.size(), "?", Utf8Unit, false, out);
  return out;
}

bool Utf8ToGbkStrict(std::string_view utf8, std::string& out) {
  return Convert(kGbk, kUtf8, utf8.data(), utf8.size(), "", Utf8Unit, true, out);
}

std::u16string GbkToUtf16(std::string_view gbk) {
  return FromBytes(FromGbk(kUtf16, gbk, std::string("?\0", 2)));
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  std::string bytes = ToBytes(utf16);
  std::string out;
  Convert(kGbk, kUtf16, bytes.data(), bytes.size(), "?", Utf16Unit, false, out);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::string out;
  Convert(kUtf16, kUtf8, utf8.data(), utf8.size(), std::string("?\0", 2), OneByte, false, out);
  return FromBytes(out);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string bytes = ToBytes(utf16);
  std::string out;
  Convert(kUtf8, kUtf16, bytes.data(), bytes.size(), "?", Utf16Unit, false, out);
  return out;
}

}  // namespace platform::text
