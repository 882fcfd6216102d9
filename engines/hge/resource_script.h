// The resource script of a skin (our own format, documented in docs/hge-resource-script.md):
// blocks that declare textures, sprites, animations and sounds by name, and Include lines.
// Parsing gives descriptors only; the engine makes the objects from them on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hge {

// Blend and animation mode bits, with the values the engine's BLEND_* and HGEANIM_* use.
namespace script {
constexpr int kBlendColorMul = 0;
constexpr int kBlendColorAdd = 1;
constexpr int kBlendAlphaAdd = 0;
constexpr int kBlendAlphaBlend = 2;
constexpr int kBlendNoZWrite = 0;
constexpr int kBlendZWrite = 4;
constexpr int kBlendDefault = kBlendColorMul | kBlendAlphaBlend | kBlendNoZWrite;
constexpr int kAnimForward = 0;
constexpr int kAnimReverse = 1;
constexpr int kAnimNoPingPong = 0;
constexpr int kAnimPingPong = 2;
constexpr int kAnimNoLoop = 0;
constexpr int kAnimLoop = 4;
}  // namespace script

struct TextureDesc {
  std::string name;
  std::string filename;  // GBK, looked up in the packs, then on disk
  int resgroup = 0;
  bool mipmap = false;
};

struct SpriteDesc {
  std::string name;
  std::string texture;  // a Texture's name or a file name; empty: an untextured quad
  float x = 0, y = 0, w = 0, h = 0;
  float hotX = 0, hotY = 0;
  int blend = script::kBlendDefault;
  uint32_t color = 0xFFFFFFFF;  // ARGB
  float z = 0.5f;
  int resgroup = 0;
};

struct AnimationDesc : SpriteDesc {
  int frames = 1;
  float fps = 1.0f;
  int mode = script::kAnimForward | script::kAnimLoop;
};

struct SoundDesc {
  std::string name;
  std::string filename;
  int resgroup = 0;
};

struct ResourceScript {
  std::vector<TextureDesc> textures;
  std::vector<SpriteDesc> sprites;
  std::vector<AnimationDesc> animations;
  std::vector<SoundDesc> sounds;

  // Names are matched exactly (letter case counts), one namespace per kind.
  const TextureDesc* FindTexture(std::string_view name) const;
  const SpriteDesc* FindSprite(std::string_view name) const;
  const AnimationDesc* FindAnimation(std::string_view name) const;
  const SoundDesc* FindSound(std::string_view name) const;
};

// Gives the text of an included script (read like any resource: packs, then disk).
using ScriptReader =
    std::function<bool(const std::string& gbkName, std::string& text, std::string& error)>;

constexpr int kMaxIncludeDepth = 8;
constexpr int kMaxIncludes = 64;  // Include lines in one parse, all files together
constexpr size_t kMaxResources = 4096;

// Parses `text` (named `scriptName` in errors) into `out`, following Include lines through
// `reader`. On the first error: false, `error` says where ("name:line: what"), and `out`
// keeps the resources declared before it.
bool ParseResourceScript(std::string_view text, const std::string& scriptName,
                         const ScriptReader& reader, ResourceScript& out, std::string& error);

}  // namespace hge
