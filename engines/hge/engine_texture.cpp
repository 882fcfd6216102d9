// Textures: made empty, or decoded from a resource (PNG, JPEG, BMP, TGA by content).
#include <vector>

#include "engines/hge/engine.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/raster.h"

namespace hge {

HTEXTURE Engine::Texture_Create(int width, int height) {
  HTEXTURE tex = m_Textures.Create(width, height);
  if (tex == 0) System_Log("Texture_Create: can't make a %dx%d texture", width, height);
  return tex;
}

HTEXTURE Engine::Texture_Load(const char* filename, DWORD size, bool /*mipmap*/) {
  if (filename == nullptr) return 0;
  std::vector<uint8_t> bytes;
  std::string error, name;
  if (size != 0) {
    // A picture already in memory.
    const auto* data = reinterpret_cast<const uint8_t*>(filename);
    bytes.assign(data, data + size);
    name = "memory";
  } else {
    name = filename;
    if (!m_Files.Load(filename, bytes, error)) {
      System_Log("Texture_Load: %s", error.c_str());
      return 0;
    }
  }
  platform::gfx::Surface picture;
  if (!platform::gfx::DecodeImage(bytes, picture, error)) {
    System_Log("Texture_Load: %s: %s", name.c_str(), error.c_str());
    return 0;
  }
  HTEXTURE tex = m_Textures.Adopt(picture, name);
  if (tex == 0) System_Log("Texture_Load: %s: too large", name.c_str());
  return tex;
}

void Engine::Texture_Free(HTEXTURE tex) { m_Textures.Free(tex); }

int Engine::Texture_GetWidth(HTEXTURE tex, bool original) {
  const Texture* t = m_Textures.Find(tex);
  if (t == nullptr) return 0;
  return original ? t->width : t->pixels.Width();
}

int Engine::Texture_GetHeight(HTEXTURE tex, bool original) {
  const Texture* t = m_Textures.Find(tex);
  if (t == nullptr) return 0;
  return original ? t->height : t->pixels.Height();
}

DWORD* Engine::Texture_Lock(HTEXTURE tex, bool /*readOnly*/, int left, int top, int width,
                            int height) {
  Texture* t = m_Textures.Find(tex);
  if (t == nullptr) return nullptr;
  // A region must lie inside the texture; the pointer is its first pixel and rows keep the
  // texture's pitch.
  if (width != 0 || height != 0) {
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > t->pixels.Width() ||
        top + height > t->pixels.Height()) {
      return nullptr;
    }
  } else {
    left = top = 0;
  }
  t->opaque = false;  // the caller may write any texel until the unlock
  return t->pixels.Row(top) + left;
}

void Engine::Texture_Unlock(HTEXTURE tex) {
  // Locks hand out the texture's own pixels; there is nothing to copy back, only the
  // opacity to learn again.
  Texture* t = m_Textures.Find(tex);
  if (t != nullptr) t->opaque = platform::gfx::IsOpaque(t->pixels);
}

}  // namespace hge
