/*
 * Connects the resource cache, which knows resources only as handles and untyped pointers, to the
 * engine and its sprite classes. Lookups go from the manager to the cache, and the cache calls
 * back into Loader to make or free an object. The manager holds its own engine reference, and the
 * cache works through the loader, so they are built in the order engine, loader, cache and taken
 * down in reverse.
 */
#include "engines/hge/hge_resource_manager.h"

#include "engines/hge/engine.h"
#include "engines/hge/resource_cache.h"

// Makes the engine's objects for the resource cache.
class hgeResourceManager::Loader : public hge::ResourceLoader {
 public:
  explicit Loader(HGE* engine) : m_Hge(engine) {}

  hge::TextureHandle LoadTexture(const std::string& filename, bool mipmap) override {
    return m_Hge->Texture_Load(filename.c_str(), 0, mipmap);
  }
  void FreeTexture(hge::TextureHandle texture) override {
    m_Hge->Texture_Free(static_cast<HTEXTURE>(texture));
  }
  hge::EffectHandle LoadEffect(const std::string& filename) override {
    return m_Hge->Effect_Load(filename.c_str());
  }
  void FreeEffect(hge::EffectHandle effect) override {
    m_Hge->Effect_Free(static_cast<HEFFECT>(effect));
  }
  void* CreateSprite(const hge::SpriteDesc& desc, hge::TextureHandle texture) override {
    // Returned as void* to the cache, so it has to come back through DeleteSprite, which restores
    // the type.
    auto* sprite = new hgeSprite(static_cast<HTEXTURE>(texture), desc.x, desc.y, desc.w, desc.h);
    Dress(*sprite, desc);
    return sprite;
  }
  void DeleteSprite(void* sprite) override { delete static_cast<hgeSprite*>(sprite); }
  void* CreateAnimation(const hge::AnimationDesc& desc, hge::TextureHandle texture) override {
    auto* anim = new hgeAnimation(static_cast<HTEXTURE>(texture), desc.frames, desc.fps, desc.x,
                                  desc.y, desc.w, desc.h);
    anim->SetMode(desc.mode);
    Dress(*anim, desc);
    return anim;
  }
  // The cast names the type CreateAnimation made; deleting through void* would run no destructor.
  void DeleteAnimation(void* animation) override { delete static_cast<hgeAnimation*>(animation); }

 private:
  // Applies the settings that sprites and animations share. The name set here is the label
  // hgeSprite::Draw gives the engine.
  static void Dress(hgeSprite& sprite, const hge::SpriteDesc& desc) {
    sprite.SetHotSpot(desc.hotX, desc.hotY);
    sprite.SetBlendMode(desc.blend);
    sprite.SetColor(desc.color);
    sprite.SetZ(desc.z);
    sprite.SetName(desc.name);
  }
  HGE* m_Hge;
};

hgeResourceManager::hgeResourceManager(const char* scriptname)
    : hge(hgeCreate(HGE_VERSION)), m_Loader(std::make_unique<Loader>(hge)) {
  auto* engine = static_cast<hge::Engine*>(hge);
  // The line goes through "%s" because script text or a file name in it may contain percent signs,
  // which would otherwise be taken as format directives.
  m_Cache = std::make_unique<hge::ResourceCache>(
      engine->Files(), *m_Loader, scriptname,
      [engine](const std::string& line) { engine->System_Log("%s", line.c_str()); });
}

// The cache goes first because freeing its resources calls the loader, which in turn calls the
// engine. Releasing the engine earlier would leave both with a dead pointer.
hgeResourceManager::~hgeResourceManager() {
  m_Cache.reset();
  m_Loader.reset();
  hge->Release();
}

void hgeResourceManager::ChangeScript(const char* scriptname) { m_Cache->ChangeScript(scriptname); }

bool hgeResourceManager::Precache(int groupid) { return m_Cache->Precache(groupid); }

void hgeResourceManager::Purge(int groupid) { m_Cache->Purge(groupid); }

// The group argument is accepted but not used: the cache is asked by name alone. GetEffect does
// the same.
HTEXTURE hgeResourceManager::GetTexture(const char* name, int /*resgroup*/) {
  return static_cast<HTEXTURE>(m_Cache->GetTexture(name));
}

HEFFECT hgeResourceManager::GetEffect(const char* name, int /*resgroup*/) {
  return static_cast<HEFFECT>(m_Cache->GetEffect(name));
}

hgeSprite* hgeResourceManager::GetSprite(const char* name) {
  return static_cast<hgeSprite*>(m_Cache->GetSprite(name));
}

hgeAnimation* hgeResourceManager::GetAnimation(const char* name) {
  return static_cast<hgeAnimation*>(m_Cache->GetAnimation(name));
}

const char* hgeResourceManager::ScriptError() const { return m_Cache->ScriptError().c_str(); }
