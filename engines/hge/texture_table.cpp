/*
 * Keeps textures behind integer handles in one map guarded by m_Mutex. Create builds a texture
 * before taking the lock and files it under the next handle; Adopt goes through Create and fills
 * the pixels afterwards. Find returns a raw pointer, which dies with Free or FreeAll.
 */
#include "engines/hge/texture_table.h"

#include "platform/gfx/raster.h"

namespace hge {

int TextureTable::RealSize(int n) const {
  if (!m_PowerOfTwo) return n;
  // 100 becomes 128; 64 stays 64.
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

DWORD TextureTable::Create(int width, int height, std::string name) {
  if (width <= 0 || height <= 0) return 0;
  int realW = RealSize(width), realH = RealSize(height);
  if (!platform::gfx::Surface::SizeAllowed(realW, realH)) return 0;
  auto tex = std::make_unique<Texture>();
  tex->pixels = platform::gfx::Surface(realW, realH, 0);
  tex->width = width;
  tex->height = height;
  tex->name = std::move(name);
  std::lock_guard lock(m_Mutex);
  DWORD handle = m_Next++;
  // 0 means failure to callers, so the counter skips it when it wraps.
  if (m_Next == 0) m_Next = 1;
  m_Textures[handle] = std::move(tex);
  return handle;
}

DWORD TextureTable::Adopt(const platform::gfx::Surface& picture, std::string name) {
  DWORD handle = Create(picture.Width(), picture.Height(), std::move(name));
  if (handle == 0) return 0;
  Texture* tex = Find(handle);
  tex->pixels.CopyFrom(picture, picture.Bounds(), 0, 0);
  // The padding is tested too: a 100 x 60 picture in a 128 x 64 surface has alpha 0 beyond its
  // edge and does not count as opaque.
  tex->opaque = platform::gfx::IsOpaque(tex->pixels);
  return handle;
}

void TextureTable::Free(DWORD handle) {
  std::lock_guard lock(m_Mutex);
  m_Textures.erase(handle);
}

void TextureTable::FreeAll() {
  std::lock_guard lock(m_Mutex);
  m_Textures.clear();
}

Texture* TextureTable::Find(DWORD handle) {
  std::lock_guard lock(m_Mutex);
  auto it = m_Textures.find(handle);
  return it == m_Textures.end() ? nullptr : it->second.get();
}

size_t TextureTable::Count() const {
  std::lock_guard lock(m_Mutex);
  return m_Textures.size();
}

}  // namespace hge
