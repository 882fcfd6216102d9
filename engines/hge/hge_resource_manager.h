// The skin's resources by name, from a resource script (docs/hge-resource-script.md):
// textures, sprites, animations and sound effects made on first use and shared by every
// caller, so a change made to a named sprite stays. A name the script does not declare is
// loaded as a file by GetTexture and GetEffect (and kept under that name); GetSprite and
// GetAnimation give null for it. Failed lookups are remembered, so asking again every frame
// costs nothing. The destructor frees everything the manager made.
#pragma once

#include <memory>

#include "engines/hge/hge.h"
#include "engines/hge/hge_anim.h"
#include "engines/hge/hge_sprite.h"

namespace hge {
class ResourceCache;
}

class hgeResourceManager {
 public:
  explicit hgeResourceManager(const char* scriptname = nullptr);
  ~hgeResourceManager();
  hgeResourceManager(const hgeResourceManager&) = delete;
  hgeResourceManager& operator=(const hgeResourceManager&) = delete;

  void ChangeScript(const char* scriptname = nullptr);
  // Makes every resource of the group (0: all); false when one of them failed.
  bool Precache(int groupid = 0);
  void Purge(int groupid = 0);

  HTEXTURE GetTexture(const char* name, int resgroup = 0);
  HEFFECT GetEffect(const char* name, int resgroup = 0);
  hgeSprite* GetSprite(const char* name);
  hgeAnimation* GetAnimation(const char* name);

  // The script's parse error, empty when it parsed (for logs and tests).
  const char* ScriptError() const;

 private:
  class Loader;
  HGE* hge;
  std::unique_ptr<Loader> m_Loader;
  std::unique_ptr<hge::ResourceCache> m_Cache;
};
