// The engine's textures: ARGB surfaces behind small handles. A texture remembers the size
// it was asked for (or its picture's size) and its real size, which is the row pitch of a
// lock. With the power-of-two option (tests) the real size is rounded up, as some video
// hardware does, so code that ignores the pitch shows its fault.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace hge {

struct Texture {
  platform::gfx::Surface pixels;  // real size
  int width = 0;                  // size asked for / of the picture
  int height = 0;
  std::string name;  // file or resource name, for the draw log
  // Every texel has alpha 255: set when a picture is adopted or a lock ends, cleared while
  // a lock is open. Lets the rasterizer copy unblended sprites of it row by row.
  bool opaque = false;
};

class TextureTable {
 public:
  void SetPowerOfTwo(bool on) { m_PowerOfTwo = on; }
  bool PowerOfTwo() const { return m_PowerOfTwo; }
  // Transparent zeros; 0 for a size that is not positive or too large.
  DWORD Create(int width, int height, std::string name = {});
  // Takes a decoded picture (padded with zeros to the real size).
  DWORD Adopt(const platform::gfx::Surface& picture, std::string name);
  void Free(DWORD handle);
  void FreeAll();
  // Null for 0 or a freed handle. Textures are made and used on the drawing thread; the
  // table itself is locked so another thread's Free cannot corrupt it.
  Texture* Find(DWORD handle);
  size_t Count() const;

 private:
  int RealSize(int n) const;
  mutable std::mutex m_Mutex;
  bool m_PowerOfTwo = false;
  DWORD m_Next = 1;
  std::unordered_map<DWORD, std::unique_ptr<Texture>> m_Textures;
};

}  // namespace hge
