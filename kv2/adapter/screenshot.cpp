/*
 * Takes the picture in stages that each hand on a file or bytes: the screen is copied into a
 * 16-bit DIB section, laid out as a bitmap file in memory, written to disk, then read back and
 * encoded as JPEG. Both files share one stem, so they differ only in extension. An empty byte
 * vector or a false return marks a failed stage, and the saver turns that into its answer. The
 * folder and name helpers step over two-byte GBK characters, whose second byte can look like a
 * backslash.
 */
#include "kv2/adapter/screenshot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/file_version_info.h"
#include "platform/clock/clock.h"
#include "platform/files/file_api.h"
#include "platform/files/path_map.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"
#include "platform/ui/cfile.h"
#include "platform/win/window.h"

namespace {

// Appends the lowest byte first: 54 in 4 bytes becomes 36 00 00 00 in hex.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CopyDesktopRect(HDC dc, int left, int top, int right, int bottom) {
  HWND desktop = GetDesktopWindow();
  HDC screen = GetDC(desktop);
  BitBlt(dc, 0, 0, right - left, bottom - top, screen, 0, 0, SRCCOPY);
  ReleaseDC(desktop, screen);
}

// The screen as a 16-bit bottom-up bitmap file: headers, then rows padded to 4 bytes.
std::vector<uint8_t> CaptureScreenBitmap(int width, int height) {
  // Rounds a row up to whole 32-bit units. For width 1023, (16368 + 31) / 32 is 512, times 4 gives
  // 2048 bytes: 2046 of pixels and 2 of padding.
  const uint32_t stride = ((static_cast<uint32_t>(width) * 16 + 31) / 32) * 4;
  const uint32_t pixelBytes = stride * static_cast<uint32_t>(height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height makes the rows bottom-up, the order the file needs, so the pixels can be
  // copied out as they lie.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(ic);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<uint8_t> file;
  // If the section cannot be made the vector stays empty, which the caller treats as a failed
  // capture.
  if (bitmap != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetBkMode(memory, TRANSPARENT);
    CopyDesktopRect(memory, 0, 0, width, height);
    file.push_back('B');
    file.push_back('M');
    // The pixels start after 54 bytes: 14 of file header and 40 of BITMAPINFOHEADER. The total
    // size counts both headers.
    PutLe(file, 54 + pixelBytes, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    const auto* header = reinterpret_cast<const uint8_t*>(&info.bmiHeader);
    file.insert(file.end(), header, header + sizeof(BITMAPINFOHEADER));
    const auto* pixels = static_cast<const uint8_t*>(bits);
    file.insert(file.end(), pixels, pixels + pixelBytes);
    // The bitmap must be out of the device context before it is deleted; the pixels have already
    // been copied, since deleting it frees them.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  DeleteDC(ic);
  return file;
}

// Open reports failure by its return value, while Write and Close throw; both ways end as false
// here.
bool WriteWholeFile(const std::string& windowsName, const std::vector<uint8_t>& bytes) {
  CFile file;
  if (!file.Open(windowsName.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (...) {
    return false;
  }
  return true;
}

// The bitmap file read back and written again as a JPEG at quality 100.
bool ConvertToJpeg(const std::string& bmpName, const std::string& jpgName) {
  // The gfx functions take Linux paths, so both Windows names are mapped first; a name that cannot
  // be mapped ends the conversion without a log line.
  auto bmp = platform::files::ResolvePath(bmpName);
  auto jpg = platform::files::ResolvePath(jpgName);
  if (!bmp || !jpg) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  platform::gfx::Surface picture;
  if (!platform::gfx::ReadFileBytes(bmp->linuxPath, bytes, error) ||
      !platform::gfx::DecodeBmp(bytes, picture, error)) {
    glog.log("gfunc_SaveScreenShot", "bitmap not read back: %s", error.c_str());
    return false;
  }
  const std::vector<uint8_t> jpeg = platform::gfx::EncodeJpeg(picture, 100);
  if (jpeg.empty() || !platform::gfx::WriteFileBytes(jpg->linuxPath, jpeg, error)) {
    glog.log("gfunc_SaveScreenShot", "picture not converted: %s", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool CreateDirectoryChain(const std::string& path) {
  if (path.size() > 260) return false;
  // Each folder overwrites this result, so a failure on an early part such as the drive does not
  // count if the last folder is there. A path without a backslash makes nothing and answers true.
  bool made = true;
  for (size_t i = 1; i < path.size(); ++i) {
    if (platform::text::IsGbkLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;  // a trail byte of 0x5C is no separator
      continue;
    }
    if (path[i] != '\\') continue;
    // For C:\a\b\f.jpg this tries C:, then C:\a, then C:\a\b.
    const std::string folder = path.substr(0, i);
    made = CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return made;
}

std::string FileNamePart(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (platform::text::IsGbkLeadByte(c) && i + 1 < text.size()) {
      out += text.substr(i, 2);
      ++i;
      continue;
    }
    // The control test comes first and also catches a zero byte, which strchr would otherwise
    // match at the end of its list. A lead byte with nothing after it is kept.
    out += (c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr) ? '_' : static_cast<char>(c);
  }
  return out;
}

std::string gfunc_SaveScreenShot(const std::string& gameName) {
  RECT desk{};
  GetWindowRect(GetDesktopWindow(), &desk);
  const int width = desk.right - desk.left;
  const int height = desk.bottom - desk.top;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char current[260] = {};
  GetCurrentDirectoryA(sizeof current, current);
  std::string version;
  CFileVersionInfo versionInfo;
  // When the version cannot be read it stays empty, and the name then ends in a hyphen.
  if (versionInfo.Open((std::string(GetHostProgramFolder()) + "Hall.exe").c_str()))
    version = versionInfo.GetFileVersion();
  glog.log("gfunc_SaveScreenShot", GBK_TEXT("当前系统版本为:%s").c_str(), version.c_str());
  char stem[600];
  // Numbers are not padded with zeros, so 5 March gives 3-5. An overlong stem is cut to 599
  // characters, and the extension is added afterwards so that it survives.
  std::snprintf(stem, sizeof stem, "%s\\Snap\\%d-%d-%d-%d-%d-%d-%d_%s-%s", current, now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                FileNamePart(gameName).c_str(), FileNamePart(version).c_str());
  const std::string bmpName = std::string(stem) + ".bmp";
  const std::string jpgName = std::string(stem) + ".jpg";
  CreateDirectoryChain(bmpName);
  CreateDirectoryChain(jpgName);
  const std::vector<uint8_t> bitmap = CaptureScreenBitmap(width, height);
  if (bitmap.empty() || !WriteWholeFile(bmpName, bitmap)) {
    glog.log("gfunc_SaveScreenShot", "screenshot not written: %s", bmpName.c_str());
    return {};
  }
  if (!ConvertToJpeg(bmpName, jpgName)) return bmpName;  // the bitmap is the picture then
  // Reached only after the JPEG is written, so one complete picture remains at each point.
  DeleteFileA(bmpName.c_str());
  return jpgName;
}
