/*
 * Turns a font request into a shared glyph face, and a face name into the ordered list of font
 * files to try. OpenGlyphFace takes the process-wide mode, looks in a cache under a lock, and on a
 * miss asks FreeType first in System mode; the synthetic source serves the other mode and a
 * FreeType failure. FontFilesFor puts two known file names ahead of a sorted scan of the font
 * directories.
 */
#include "platform/gfx/glyph_face.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#ifndef DRAVO_CJK_FONT_DIRS
#define DRAVO_CJK_FONT_DIRS "/usr/share/fonts"
#endif

namespace platform::gfx {
namespace {

std::atomic<GlyphSourceMode> g_Mode{GlyphSourceMode::System};

// Splits the list at colons and drops empty pieces: "/a::/b" gives "/a" and "/b". The last piece
// sets start past the size, which ends the loop.
std::vector<std::string> FontDirs() {
  std::vector<std::string> dirs;
  std::string all = DRAVO_CJK_FONT_DIRS;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) dirs.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

bool IsFontFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

bool WantsKai(const std::string& face) {
  std::string lower = face;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // Lower-casing works byte by byte, so the Chinese character is looked for in the untouched name.
  return face.find("楷") != std::string::npos || lower.find("kai") != std::string::npos;
}

using Key = std::tuple<std::string, int, int, bool, int>;

}  // namespace

void SetGlyphSourceMode(GlyphSourceMode mode) { g_Mode = mode; }
GlyphSourceMode GetGlyphSourceMode() { return g_Mode; }

std::vector<std::string> FontFilesFor(const std::string& faceUtf8) {
  std::vector<std::string> dirs = FontDirs();
  std::vector<std::string> preferred = {"uming.ttc", "ukai.ttc"};
  if (WantsKai(faceUtf8)) std::swap(preferred[0], preferred[1]);
  std::vector<std::string> files;
  // With an error code, a missing directory counts as "not a file" instead of throwing.
  std::error_code ec;
  for (const std::string& name : preferred) {
    for (const std::string& dir : dirs) {
      auto p = std::filesystem::path(dir) / name;
      if (std::filesystem::is_regular_file(p, ec)) {
        files.push_back(p.string());
        break;
      }
    }
  }
  // Then any font at all, in a stable order (scanned once per process).
  static const std::vector<std::string> others = [&dirs] {
    std::vector<std::string> found;
    std::error_code scanError;
    for (const std::string& dir : dirs) {
      std::filesystem::recursive_directory_iterator it(dir, scanError), end;
      for (; !scanError && it != end; it.increment(scanError)) {
        if (it->is_regular_file(scanError) && IsFontFile(it->path())) {
          found.push_back(it->path().string());
        }
      }
      scanError.clear();
    }
    std::sort(found.begin(), found.end());
    return found;
  }();
  for (const std::string& f : others) {
    if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
  }
  return files;
}

std::shared_ptr<GlyphFace> OpenGlyphFace(const FontRequest& request) {
  static std::mutex mutex;
  // Faces stay open for the process: a client uses a handful.
  static std::map<Key, std::shared_ptr<GlyphFace>> cache;
  GlyphSourceMode mode = g_Mode;
  // The mode is part of the key, so switching it never hands out a face cached under the other
  // source.
  Key key{request.face, request.height, request.weight >= 600 ? 700 : 400, request.italic,
          static_cast<int>(mode)};
  std::lock_guard lock(mutex);
  // On a miss this inserts an empty pointer, which is filled in below while the lock is still
  // held.
  if (auto found = cache[key]) return found;
  std::shared_ptr<GlyphFace> face;
  if (mode == GlyphSourceMode::System) face = OpenFreeTypeFace(request);
  if (!face) face = OpenSyntheticFace(request);
  cache[key] = face;
  return face;
}

}  // namespace platform::gfx
