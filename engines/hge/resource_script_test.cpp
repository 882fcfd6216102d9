/*
 * Runs the script parser on texts held in strings, with included files served from a map, so
 * nothing is read from the disk. One test parses a long valid script and checks the descriptors
 * and their defaults. The other feeds in broken scripts and checks the message, its position, and
 * that resources declared before the error remain.
 */
#include "engines/hge/resource_script.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/text/gbk.h"

namespace hge {
namespace {

using namespace hge::script;

// The lambda holds its own copy of the map, so the reader stays usable after the argument is gone
// and does not see later changes. Names must match exactly, backslashes and letter case included.
ScriptReader Files(std::map<std::string, std::string> files) {
  return [files](const std::string& name, std::string& text, std::string& error) {
    auto it = files.find(name);
    if (it == files.end()) {
      error = "no such file";
      return false;
    }
    text = it->second;
    return true;
  };
}

TEST(ResourceScript, ParsesEveryKindWithDefaultsAndIncludes) {
  // The layout varies on purpose: braces on their own line, blanks around '=', fields ended by
  // ';', by a newline or by the closing brace. The animations name txAnim before the Include line
  // that brings it in, which works because the parser does not resolve texture names.
  const std::string text =
      "# skin resources\n"
      "Texture txBoard { filename=Skin\\Dravo\\img\\board.png; resgroup=1; }\n"
      "Texture txPieces\n"
      "{\n"
      "  filename = \"Skin\\Dravo\\img\\pieces; 2.png\"   // quoted: ';' kept\n"
      "  mipmap = true\n"
      "}\n"
      "Sprite sprChessBoard_Background { texture=txBoard; rect=0,0,1024,654; resgroup=1 }\n"
      "Sprite sprChess_Red_General { texture=txPieces; rect=0, 0, 46, 46; hotspot=23,23;\n"
      "  blendmode=COLORADD,ALPHAADD,ZWRITE; color=0x80FF0000; z=0.25 }\n"
      "Sprite caret { rect=0,0,1,14 }\n"
      "Animation Anim_Win { texture=txAnim; rect=0,0,300,140; frames=10; fps=8; mode=LOOP,PINGPONG "
      "}\n"
      "Animation Anim_BeenChecked { texture=txAnim; rect=0,140,200,70; frames=8; fps=12.5;"
      " mode=NOLOOP,REVERSE; hotspot=1.5,2 }\n"
      "Sound sndBegin { filename=sound\\Dravo\\Begin.wav }\n"
      "Include Skin\\Dravo\\more.res\n"
      "Sprite " +
      GBK_TEXT("聖脈") + " { rect=1,2,3,4; texture=" + GBK_TEXT("纹理") + " }\n";
  ResourceScript s;
  std::string error;
  ASSERT_TRUE(ParseResourceScript(
      text, "Dravo.dat", Files({{"Skin\\Dravo\\more.res", "Texture txAnim { filename=anim.png }"}}),
      s, error))
      << error;

  // Two textures come from the text itself and the third from the included file.
  ASSERT_EQ(s.textures.size(), 3u);
  EXPECT_EQ(s.textures[0].filename, "Skin\\Dravo\\img\\board.png");
  EXPECT_EQ(s.textures[0].resgroup, 1);
  EXPECT_FALSE(s.textures[0].mipmap);
  EXPECT_EQ(s.textures[1].filename, "Skin\\Dravo\\img\\pieces; 2.png");
  EXPECT_TRUE(s.textures[1].mipmap);
  EXPECT_EQ(s.textures[2].name, "txAnim");

  const SpriteDesc* board = s.FindSprite("sprChessBoard_Background");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->w, 1024);
  EXPECT_EQ(board->h, 654);
  EXPECT_EQ(board->blend, kBlendDefault);
  EXPECT_EQ(board->color, 0xFFFFFFFFu);
  EXPECT_EQ(board->hotX, 0);
  const SpriteDesc* general = s.FindSprite("sprChess_Red_General");
  ASSERT_TRUE(general);
  EXPECT_EQ(general->hotX, 23);
  EXPECT_EQ(general->hotY, 23);
  // The value is 1 | 0 | 4 = 5: ALPHAADD has no bit of its own and shows by the default
  // alpha-blend bit being gone.
  EXPECT_EQ(general->blend, kBlendColorAdd | kBlendAlphaAdd | kBlendZWrite);
  EXPECT_EQ(general->color, 0x80FF0000u);
  EXPECT_EQ(general->z, 0.25f);
  EXPECT_EQ(s.FindSprite("caret")->texture, "");
  EXPECT_EQ(s.FindSprite("sprchess_red_general"), nullptr) << "names keep their case";

  const AnimationDesc* win = s.FindAnimation("Anim_Win");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->frames, 10);
  EXPECT_EQ(win->fps, 8);
  // PINGPONG adds 2 to the default 4, giving 6; forward is 0.
  EXPECT_EQ(win->mode, kAnimForward | kAnimLoop | kAnimPingPong);
  const AnimationDesc* checked = s.FindAnimation("Anim_BeenChecked");
  ASSERT_TRUE(checked);
  // NOLOOP takes the default 4 down to 0, then REVERSE sets 1.
  EXPECT_EQ(checked->mode, kAnimReverse | kAnimNoLoop);
  EXPECT_EQ(checked->fps, 12.5f);
  EXPECT_EQ(checked->hotX, 1.5f);
  EXPECT_EQ(s.FindSprite("Anim_Win"), nullptr) << "animations are not sprites";

  ASSERT_TRUE(s.FindSound("sndBegin"));
  EXPECT_EQ(s.FindSound("sndBegin")->filename, "sound\\Dravo\\Begin.wav");
  const SpriteDesc* gbk = s.FindSprite(GBK_TEXT("聖脈"));
  // That byte is 0x7D, the code of '}', so a parser that looked at single bytes would end the name
  // in the middle of a character.
  ASSERT_TRUE(gbk) << "a GBK name whose second byte is a brace";
  EXPECT_EQ(gbk->texture, GBK_TEXT("纹理"));
}

TEST(ResourceScript, ErrorsSayWhereAndKeepWhatCameBefore) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"Texture a { filename=a.png }\nBitmap b { }", "s:2: unknown resource type 'Bitmap'"},
      {"Texture a { filename=a.png }\nTexture { filename=b.png }", "s:2: Texture without a name"},
      {"Texture a { filename=a.png }\nTexture b = { filename=b.png }", "s:2: expected '{'"},
      {"Texture a { filename=a.png }\nTexture b { }", "s:2: Texture b needs a filename"},
      {"Texture a { filename=a.png }\nTexture a { filename=b.png }", "declared twice"},
      {"Texture a { filename=a.png }\nSprite s { texture=a; rect=1,2,3 }", "s:2: rect=1,2,3"},
      {"Texture a { filename=a.png }\nSprite s { rect=1,2,3,-4 }", "not negative"},
      {"Texture a { filename=a.png }\nSprite s { rect=1,2,3,4,5 }", "rect="},
      {"Texture a { filename=a.png }\nSprite s { texture=a }", "needs a rect"},
      {"Texture a { filename=a.png }\nSprite s { rect=0,0,1,1; color=red }", "AARRGGBB"},
      {"Texture a { filename=a.png }\nSprite s { rect=0,0,1,1; color=1FFFFFFFF }", "AARRGGBB"},
      {"Texture a { filename=a.png }\nSprite s { rect=0,0,1,1; blendmode=SHINY }", "COLORMUL"},
      {"Texture a { filename=a.png }\nSprite s { rect=0,0,1,1; frames=3 }", "no key 'frames'"},
      {"Texture a { filename=a.png }\nAnimation n { rect=0,0,1,1; frames=0 }", "frames"},
      {"Texture a { filename=a.png }\nAnimation n { rect=0,0,1,1; fps=-2 }", "fps"},
      {"Texture a { filename=a.png }\nAnimation n { rect=0,0,1,1; mode=SIDEWAYS }", "FORWARD"},
      {"Texture a { filename=a.png }\nTexture b { filename=b; resgroup=x }", "a group"},
      {"Texture a { filename=a.png }\nTexture b { filename=\"b.png }", "unterminated"},
      {"Texture a { filename=a.png }\nTexture b { filename=b.png", "s:2: Texture b is not closed"},
      {"Texture a { filename=a.png }\nTexture b { filename b.png }", "expected key=value"},
      {"Texture a { filename=a.png }\nInclude missing.res", "cannot include missing.res"},
      {"Texture a { filename=a.png }\nInclude loop.res", "nested too deeply"},
      {"Texture a { filename=a.png }\nInclude bad.res", "bad.res:1: unknown resource type"},
      {"Texture a { filename=a.png }\nInclude fan.res", "too many Include lines"},
  };
  std::map<std::string, std::string> files = {
      {"loop.res", "Include loop.res"}, {"bad.res", "Junk x { }"}, {"leaf.res", "# nothing"}};
  std::string fan;
  // The Include of fan.res is counted as the first, so 63 of these lines pass and the 64th takes
  // the count to 65, over the limit of 64. The leaf files stay at depth 2, so the depth limit
  // cannot be what fails.
  for (int i = 0; i < 70; ++i) fan += "Include leaf.res\n";
  files["fan.res"] = fan;
  auto reader = Files(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new object for each case, because parsing adds to what is already there and the count
    // below would be off.
    ResourceScript s;
    std::string error;
    EXPECT_FALSE(ParseResourceScript(c.text, "s", reader, s, error));
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    // A fatal check, so that textures[0] is not read from an empty list. For the "declared twice"
    // case it also shows that the second declaration was not added.
    ASSERT_EQ(s.textures.size(), 1u) << "what came before the error is kept";
    EXPECT_EQ(s.textures[0].name, "a");
  }
}

}  // namespace
}  // namespace hge
