// The core of hgeResourceManager: the parsed script plus the objects made from it on first
// use, shared by every caller and kept until purged. The engine supplies a ResourceLoader
// that makes the real textures, sprites, animations and effects; this class decides what
// to make, when, and what to remember (failed lookups too, so a missing file costs nothing
// on later frames).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engines/hge/hge_resource.h"
#include "engines/hge/resource_script.h"

namespace hge {

using TextureHandle = uintptr_t;  // 0 = none
using EffectHandle = uintptr_t;   // 0 = none

class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  // `filename` is a resource name for ResourceFiles (packs, then disk). 0 / null = failed.
  virtual TextureHandle LoadTexture(const std::string& filename, bool mipmap) = 0;
  virtual void FreeTexture(TextureHandle texture) = 0;
  virtual EffectHandle LoadEffect(const std::string& filename) = 0;
  virtual void FreeEffect(EffectHandle effect) = 0;
  // `texture` is 0 for an untextured quad or a texture that could not be loaded.
  virtual void* CreateSprite(const SpriteDesc& desc, TextureHandle texture) = 0;
  virtual void DeleteSprite(void* sprite) = 0;
  virtual void* CreateAnimation(const AnimationDesc& desc, TextureHandle texture) = 0;
  virtual void DeleteAnimation(void* animation) = 0;
};

class ResourceCache {
 public:
  // Reads and parses the script through `files` (no script: an empty one). Both `files`
  // and `loader` must outlive the cache. Problems go to `log`.
  ResourceCache(ResourceFiles& files, ResourceLoader& loader, const char* scriptName,
                std::function<void(const std::string&)> log = nullptr);
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // Frees everything and reads another script.
  void ChangeScript(const char* scriptName);
  const ResourceScript& Script() const { return m_Script; }
  // The script's parse error (empty when it parsed).
  const std::string& ScriptError() const { return m_ScriptError; }

  // Makes every resource of the group (0: of every group); false when any failed.
  bool Precache(int group = 0);
  // Frees every object of the group (0: all) and forgets the failed lookups.
  void Purge(int group = 0);

  // A script texture by name, else `name` loaded as a file and kept under it.
  TextureHandle GetTexture(const char* name);
  // A script sound by name, else `name` loaded as a file and kept under it.
  EffectHandle GetEffect(const char* name);
  // Script sprites and animations only; null for any other name.
  void* GetSprite(const char* name);
  void* GetAnimation(const char* name);

  // How many times the loader was asked for a file (tests see the failure cache work).
  size_t LoaderCalls() const { return m_LoaderCalls; }

 private:
  struct Made {
    uintptr_t handle;
    int group;
  };
  void FreeAll();
  TextureHandle TextureFor(const std::string& name, int group);
  void Report(const std::string& text) const;

  ResourceFiles& m_Files;
  ResourceLoader& m_Loader;
  std::function<void(const std::string&)> m_Log;
  ResourceScript m_Script;
  std::string m_ScriptError;
  std::unordered_map<std::string, Made> m_Textures;
  std::unordered_map<std::string, Made> m_Effects;
  std::unordered_map<std::string, Made> m_Sprites;
  std::unordered_map<std::string, Made> m_Animations;
  std::unordered_set<std::string> m_FailedTextures;
  std::unordered_set<std::string> m_FailedEffects;
  std::unordered_set<std::string> m_FailedObjects;  // sprites and animations
  size_t m_LoaderCalls = 0;
};

}  // namespace hge
