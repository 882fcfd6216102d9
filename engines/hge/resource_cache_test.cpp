/*
 * Checks the cache against real file lookups in a scratch folder and a password-protected pack,
 * with a fake loader in place of the engine. The fixture writes the files and attaches the pack;
 * each test then builds a FakeLoader and a cache over them. The loader reads textures and sounds
 * through the same ResourceFiles, so missing files really fail, and its table of live objects
 * shows sharing, purging and freeing.
 */
#include "engines/hge/resource_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engines/hge/effect_file.h"
#include "engines/hge/pack_test_support.h"
#include "platform/audio/wav.h"

namespace hge {
namespace {

// Makes numbered stand-ins for the engine's objects and checks every one is freed once.
class FakeLoader : public ResourceLoader {
 public:
  explicit FakeLoader(ResourceFiles& files) : m_Files(files) {}
  // Runs after the cache is gone, because the tests declare the loader first; anything still live
  // by then was not freed.
  ~FakeLoader() override { EXPECT_TRUE(m_Live.empty()) << m_Live.size() << " objects leaked"; }

  TextureHandle LoadTexture(const std::string& filename, bool) override {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!m_Files.Load(filename, bytes, error)) return 0;
    loadedFiles.push_back(filename);
    return Make("tex:" + filename);
  }
  void FreeTexture(TextureHandle t) override { Free(t); }
  EffectHandle LoadEffect(const std::string& filename) override {
    std::string error;
    if (!LoadEffectSample(m_Files, filename, error)) return 0;
    loadedFiles.push_back(filename);
    return Make("fx:" + filename);
  }
  void FreeEffect(EffectHandle e) override { Free(e); }
  void* CreateSprite(const SpriteDesc& d, TextureHandle t) override {
    // Kept so that tests can compare the textures of two sprites and see 0 for a missing one.
    spriteTextures[d.name] = t;
    return reinterpret_cast<void*>(Make("spr:" + d.name));
  }
  void DeleteSprite(void* s) override { Free(reinterpret_cast<uintptr_t>(s)); }
  void* CreateAnimation(const AnimationDesc& d, TextureHandle) override {
    return reinterpret_cast<void*>(Make("ani:" + d.name));
  }
  void DeleteAnimation(void* a) override { Free(reinterpret_cast<uintptr_t>(a)); }

  size_t Live() const { return m_Live.size(); }
  std::vector<std::string> loadedFiles;
  std::map<std::string, TextureHandle> spriteTextures;

 private:
  uintptr_t Make(const std::string& what) {
    // Counts from 1, so a made object is never mistaken for 0 or null, the failure values.
    uintptr_t h = ++m_Next;
    m_Live[h] = what;
    return h;
  }
  // Handles are not reused, so a second Free of the same one erases nothing and fails the test.
  void Free(uintptr_t h) { EXPECT_EQ(m_Live.erase(h), 1u) << "freed twice or never made"; }
  ResourceFiles& m_Files;
  uintptr_t m_Next = 0;
  std::map<uintptr_t, std::string> m_Live;
};

class ResourceCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = testing::ScratchDir();
    m_Files.AppDir().SetRoot(m_Dir);
    platform::audio::Sample tick;
    tick.pcm.assign(100, 3);
    auto wav = platform::audio::EncodeWav(tick);
    // Group 1 is complete, while group 2 names an image that is not in the pack. sprNoTexture also
    // stands before txMissing, so the script refers to a texture declared later.
    testing::MakePack(
        m_Dir / "skin.zip", "pw",
        {{"Skin/Dravo/Dravo.dat",
          "Texture txBoard { filename=Skin\\Dravo\\img\\board.png; resgroup=1 }\n"
          "Sprite sprBoard { texture=txBoard; rect=0,0,1024,654; resgroup=1 }\n"
          "Sprite sprBoard3D { texture=txBoard; rect=0,0,10,10; resgroup=1 }\n"
          "Sprite sprNoTexture { texture=txMissing; rect=0,0,8,8; resgroup=2 }\n"
          "Texture txMissing { filename=img\\none.png; resgroup=2 }\n"
          "Animation Anim_Win { texture=txBoard; rect=0,0,30,14; frames=10; fps=8; resgroup=1 }\n"
          "Sound sndBegin { filename=sound\\Begin.wav; resgroup=1 }\n"},
         {"Skin/Dravo/img/board.png", "png bytes"},
         {"sound/Begin.wav", std::string(wav.begin(), wav.end())}});
    testing::WriteFile(m_Dir / "share/face/3.bmp", "bmp bytes");
    testing::WriteFile(m_Dir / "sound/Dravo/select.wav", std::string(wav.begin(), wav.end()));
    ASSERT_TRUE(m_Files.Resource_AttachPack("skin.zip", "pw"));
  }
  std::filesystem::path m_Dir;
  ResourceFiles m_Files;
};

TEST_F(ResourceCacheTest, SharedInstancesGroupsAndFilesOutsideTheScript) {
  FakeLoader loader(m_Files);
  {
    // The inner scope destroys the cache before the last check on the loader.
    ResourceCache cache(m_Files, loader, "Skin\\Dravo\\Dravo.dat");
    ASSERT_EQ(cache.ScriptError(), "");
    EXPECT_TRUE(cache.Precache(1));
    EXPECT_EQ(loader.Live(), 5u) << "txBoard, two sprites, Anim_Win, sndBegin; nothing of group 2";
    // Two sprites and an animation use txBoard, yet its file is loaded once.
    EXPECT_EQ(loader.loadedFiles,
              (std::vector<std::string>{"Skin\\Dravo\\img\\board.png", "sound\\Begin.wav"}));
    void* board = cache.GetSprite("sprBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(cache.GetSprite("sprBoard"), board) << "one shared instance";
    EXPECT_EQ(loader.spriteTextures["sprBoard"], loader.spriteTextures["sprBoard3D"]);
    EXPECT_EQ(loader.spriteTextures["sprBoard"], cache.GetTexture("txBoard"));
    EXPECT_NE(cache.GetAnimation("Anim_Win"), nullptr);
    EXPECT_EQ(cache.GetSprite("Anim_Win"), nullptr);
    EXPECT_EQ(cache.GetSprite("sprUnknown"), nullptr);
    // The failed texture turns the result false, but sprNoTexture is still made, which brings the
    // live count from 5 to 6.
    EXPECT_FALSE(cache.Precache(2)) << "its texture file is missing";
    EXPECT_EQ(loader.spriteTextures["sprNoTexture"], 0u) << "made without a texture";

    // Names outside the script are files, kept under their names.
    TextureHandle face = cache.GetTexture("share\\face\\3.bmp");
    EXPECT_NE(face, 0u);
    EXPECT_EQ(cache.GetTexture("share\\face\\3.bmp"), face);
    // The file on disk is select.wav, so this also needs a lookup that ignores case.
    EXPECT_NE(cache.GetEffect("sound\\Dravo\\SELECT.wav"), 0u);
    EXPECT_NE(cache.GetEffect("sndBegin"), 0u);
    cache.Purge(2);
    // The six objects plus the face and the select sound make 8; sndBegin was already there.
    // Purge(2) removes one and leaves 7, since files requested outside the script have group 0.
    EXPECT_EQ(loader.Live(), 7u) << "only sprNoTexture (group 2) went";
  }
  EXPECT_EQ(loader.Live(), 0u) << "the destructor frees everything";
}

TEST_F(ResourceCacheTest, FailedLookupsAreRememberedUntilPurged) {
  FakeLoader loader(m_Files);
  ResourceCache cache(m_Files, loader, "Skin\\Dravo\\Dravo.dat");
  const size_t before = cache.LoaderCalls();
  // Of these 200 requests only the first for each name reaches the loader, so the count rises by
  // 2.
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(cache.GetEffect("sound\\Dravo\\Music1.ogg"), 0u);
    EXPECT_EQ(cache.GetTexture("share\\face\\7.bmp"), 0u);
  }
  EXPECT_EQ(cache.LoaderCalls(), before + 2) << "each missing file is tried once";
  // The file now exists, but the remembered failure still answers until the purge.
  testing::WriteFile(m_Dir / "share/face/7.bmp", "now here");
  EXPECT_EQ(cache.GetTexture("share\\face\\7.bmp"), 0u);
  cache.Purge();
  EXPECT_NE(cache.GetTexture("share\\face\\7.bmp"), 0u) << "a purge forgets the failures";
}

TEST_F(ResourceCacheTest, AMissingOrBrokenScriptLeavesFileLookupsWorking) {
  testing::WriteFile(m_Dir / "broken.res", "Texture a { filename=a.png }\nSprite b { rect=1 }\n");
  struct Case {
    const char* script;
    const char* error;
    size_t textures;
  } cases[] = {{"missing.res", "resource script missing.res: ", 0},
               {"broken.res", "resource script broken.res:2: rect=1", 1},
               {nullptr, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "none");
    FakeLoader loader(m_Files);
    std::string log;
    ResourceCache cache(m_Files, loader, c.script, [&log](const std::string& l) { log += l; });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message may vary.
    EXPECT_EQ(cache.ScriptError().rfind(c.error, 0), 0u) << cache.ScriptError();
    EXPECT_EQ(cache.Script().textures.size(), c.textures);
    EXPECT_NE(cache.GetTexture("share\\face\\3.bmp"), 0u);
    EXPECT_EQ(log.find(cache.ScriptError()) != std::string::npos, true);
  }
}

}  // namespace
}  // namespace hge
