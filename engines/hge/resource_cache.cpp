/*
 * Hands out textures, sounds, sprites and animations by name, making each on first request and
 * returning the same handle until it is purged. A getter looks in its map of made objects, checks
 * the script and the failed names, and only then calls the loader. Sprites and animations get
 * their texture through TextureFor, so they share it with GetTexture callers. The group stored
 * beside each handle decides which Purge frees it.
 */
#include "engines/hge/resource_cache.h"

#include <vector>

namespace hge {

ResourceCache::ResourceCache(ResourceFiles& files, ResourceLoader& loader, const char* scriptName,
                             std::function<void(const std::string&)> log)
    : m_Files(files), m_Loader(loader), m_Log(std::move(log)) {
  ChangeScript(scriptName);
}

ResourceCache::~ResourceCache() { FreeAll(); }

void ResourceCache::Report(const std::string& text) const {
  if (m_Log) m_Log(text);
}

void ResourceCache::ChangeScript(const char* scriptName) {
  // Objects made from the old script must not answer for names in the new one, so the maps are
  // emptied first.
  FreeAll();
  m_Script = ResourceScript();
  m_ScriptError.clear();
  // Having no script is not an error: textures and sounds are then looked up as files, and sprites
  // and animations give null.
  if (scriptName == nullptr || *scriptName == '\0') return;
  ScriptReader reader = [this](const std::string& name, std::string& text, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!m_Files.Load(name, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
  };
  std::string text, error;
  if (!reader(scriptName, text, error)) {
    m_ScriptError = "resource script " + std::string(scriptName) + ": " + error;
  } else if (!ParseResourceScript(text, scriptName, reader, m_Script, error)) {
    // The parser's error already starts with the file name and line, as in broken.res:2. What was
    // parsed before the error stays in m_Script and can still be used.
    m_ScriptError = "resource script " + error;
  }
  if (!m_ScriptError.empty()) Report(m_ScriptError);
}

void ResourceCache::FreeAll() { Purge(0); }

void ResourceCache::Purge(int group) {
  auto purge = [group](std::unordered_map<std::string, Made>& made, auto&& free) {
    for (auto it = made.begin(); it != made.end();) {
      // Group 0 matches all entries. An entry stored with group 0, such as a sound outside the
      // script, therefore goes only with Purge(0).
      if (group == 0 || it->second.group == group) {
        free(it->second.handle);
        it = made.erase(it);
      } else {
        ++it;
      }
    }
  };
  // Sprites and animations go before the textures they use.
  purge(m_Sprites, [this](uintptr_t h) { m_Loader.DeleteSprite(reinterpret_cast<void*>(h)); });
  purge(m_Animations,
        [this](uintptr_t h) { m_Loader.DeleteAnimation(reinterpret_cast<void*>(h)); });
  purge(m_Textures, [this](uintptr_t h) { m_Loader.FreeTexture(h); });
  purge(m_Effects, [this](uintptr_t h) { m_Loader.FreeEffect(h); });
  // Failures carry no group, so purging even one group lets all failed names be tried again.
  m_FailedTextures.clear();
  m_FailedEffects.clear();
  m_FailedObjects.clear();
}

// A name in the script takes the group written there. The group argument counts only for a plain
// file name, so a file first loaded for a group 2 sprite goes with Purge(2).
TextureHandle ResourceCache::TextureFor(const std::string& name, int group) {
  if (name.empty()) return 0;
  auto it = m_Textures.find(name);
  if (it != m_Textures.end()) return it->second.handle;
  if (m_FailedTextures.count(name) != 0) return 0;
  const TextureDesc* desc = m_Script.FindTexture(name);
  ++m_LoaderCalls;
  TextureHandle h =
      desc ? m_Loader.LoadTexture(desc->filename, desc->mipmap) : m_Loader.LoadTexture(name, false);
  if (h == 0) {
    m_FailedTextures.insert(name);
    Report("texture " + name + (desc ? " (" + desc->filename + ")" : "") + " cannot be loaded");
    return 0;
  }
  m_Textures.emplace(name, Made{h, desc ? desc->resgroup : group});
  return h;
}

TextureHandle ResourceCache::GetTexture(const char* name) {
  return name != nullptr ? TextureFor(name, 0) : 0;
}

EffectHandle ResourceCache::GetEffect(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  auto it = m_Effects.find(name);
  if (it != m_Effects.end()) return it->second.handle;
  if (m_FailedEffects.count(name) != 0) return 0;
  const SoundDesc* desc = m_Script.FindSound(name);
  ++m_LoaderCalls;
  EffectHandle h = m_Loader.LoadEffect(desc ? desc->filename : std::string(name));
  if (h == 0) {
    m_FailedEffects.insert(name);
    Report("sound " + std::string(name) + " cannot be loaded");
    return 0;
  }
  m_Effects.emplace(name, Made{h, desc ? desc->resgroup : 0});
  return h;
}

void* ResourceCache::GetSprite(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = m_Sprites.find(name);
  if (it != m_Sprites.end()) return reinterpret_cast<void*>(it->second.handle);
  const SpriteDesc* desc = m_Script.FindSprite(name);
  if (desc == nullptr || m_FailedObjects.count(std::string("s:") + name) != 0) return nullptr;
  // TextureFor may give 0 and the sprite is still requested; only a null sprite counts as a
  // failure here.
  void* sprite = m_Loader.CreateSprite(*desc, TextureFor(desc->texture, desc->resgroup));
  if (sprite == nullptr) {
    // The s: prefix keeps a failed sprite apart from an animation of the same name, which is
    // stored with a: in the same set.
    m_FailedObjects.insert(std::string("s:") + name);
    return nullptr;
  }
  m_Sprites.emplace(name, Made{reinterpret_cast<uintptr_t>(sprite), desc->resgroup});
  return sprite;
}

void* ResourceCache::GetAnimation(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = m_Animations.find(name);
  if (it != m_Animations.end()) return reinterpret_cast<void*>(it->second.handle);
  const AnimationDesc* desc = m_Script.FindAnimation(name);
  if (desc == nullptr || m_FailedObjects.count(std::string("a:") + name) != 0) return nullptr;
  void* anim = m_Loader.CreateAnimation(*desc, TextureFor(desc->texture, desc->resgroup));
  if (anim == nullptr) {
    m_FailedObjects.insert(std::string("a:") + name);
    return nullptr;
  }
  m_Animations.emplace(name, Made{reinterpret_cast<uintptr_t>(anim), desc->resgroup});
  return anim;
}

bool ResourceCache::Precache(int group) {
  bool ok = true;
  auto inGroup = [group](int g) { return group == 0 || g == group; };
  // A failure does not stop the loops, so the rest of the group is still made. A missing texture
  // in the group makes the result false even when its sprite is made without it.
  for (const TextureDesc& t : m_Script.textures) {
    if (inGroup(t.resgroup) && TextureFor(t.name, t.resgroup) == 0) ok = false;
  }
  for (const SpriteDesc& s : m_Script.sprites) {
    if (inGroup(s.resgroup) && GetSprite(s.name.c_str()) == nullptr) ok = false;
  }
  for (const AnimationDesc& a : m_Script.animations) {
    if (inGroup(a.resgroup) && GetAnimation(a.name.c_str()) == nullptr) ok = false;
  }
  for (const SoundDesc& s : m_Script.sounds) {
    if (inGroup(s.resgroup) && GetEffect(s.name.c_str()) == 0) ok = false;
  }
  return ok;
}

}  // namespace hge
