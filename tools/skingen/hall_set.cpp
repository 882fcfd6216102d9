// The dravo-hall and dravo-pellum skin sets: two trees of "Dravo\Data\" with the same file
// names and each build's geometry (TGA pictures; ".zpc" files hold TGA bytes too), the
// button sheets, the sounds, dravo-hall's cursor and its host's dialog skin, dravo-pellum's
// back panel description; previews of both layouts of each.
#include <map>

#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"
#include "tools/skingen/hall_art.h"
#include "tools/skingen/hall_preview.h"
#include "tools/skingen/hall_sounds.h"
#include "tools/skingen/skin_set.h"
#include "tools/skingen/tga_writer.h"

namespace skingen::hall {

namespace {

const std::string kOther = "Dravo/Data/OTHER/";
const std::string kBack = "Dravo/Data/BACK/";

// Takes each picture once and hands it to three places: the encoded file in the output, the list
// of pictures in the output, and a map by full path from which the previews are composed. It holds
// the output by reference, so the output must outlive it.
class Tree {
 public:
  explicit Tree(Output& out) : m_Out(out) {}
  void Picture(const std::string& path, Surface picture) {
    m_Out.Add(path, EncodeTga32(picture));
    // The fixed prefix is cut by length without a check: "Dravo/Data/OTHER/time.zpc" becomes
    // "OTHER/time.zpc". Paths given to Picture must therefore start with that folder.
    m_Out.pictures.push_back({path.substr(std::string("Dravo/Data/").size()), picture});
    // The move comes last because both lines above still read the picture.
    m_Pictures[path] = std::move(picture);
  }
  const std::map<std::string, Surface>& Pictures() const { return m_Pictures; }
  Output& Out() { return m_Out; }

 private:
  Output& m_Out;
  std::map<std::string, Surface> m_Pictures;
};

// Adds what both builds store under the same names. The contents can still differ: the build
// chooses the button list, the sounds and the board.
void Common(Tree& t, Build build) {
  for (const ButtonArt& b : ButtonsOf(build)) t.Picture("Dravo/Data/BTN/" + std::string(b.file), ButtonSheet(b));
  for (const auto& [name, bytes] : Sounds(build == Build::Hall)) t.Out().Add("Dravo/Data/SOUND/" + name, bytes);
  t.Picture(kOther + "chess_logo.zpc", TurnLogo());
  t.Picture(kOther + "begin.zpc", ReadyBadge());
  t.Picture(kOther + "time.zpc", TimeDigits());
  t.Picture(kBack + "chess_back.zpc", BoardBack(build, false));
  t.Picture(kBack + "chess_back_800.zpc", BoardBack(build, true));
}

// Must run after all pictures of the build are added, since ComposeTable throws on a path it can't
// find.
void Views(Tree& t, Build build) {
  const char* prefix = build == Build::Hall ? "hall" : "pellum";
  for (bool small : {false, true}) {
    t.Out().views.push_back({std::string(prefix) + (small ? "-small" : "-normal"),
                             ComposeTable(build, small, t.Pictures())});
  }
}

void BuildHall(const Options&, Output& out) {
  Tree t(out);
  Common(t, Build::Hall);
  const Layout& normal = LayoutOf(Build::Hall, false);
  const Layout& small = LayoutOf(Build::Hall, true);
  // The last argument is the colour to blend rims onto; PieceSheet ignores it when the sheet isn't
  // keyed, so 0 will do. The sheet comes out 14 * 55 = 770 pixels wide.
  t.Picture(kOther + "Chess.tga", PieceSheet(normal.cellW, normal.cellH, false, 0));
  t.Picture(kBack + "Chess800.tga", PieceSheet(small.cellW, small.cellH, false, 0));
  t.Picture(kOther + "redicon.tga", TurnIcon(48, true));
  t.Picture(kOther + "blackicon.tga", TurnIcon(48, false));
  t.Picture(kBack + "redicon800.tga", TurnIcon(40, true));
  t.Picture(kBack + "blackicon800.tga", TurnIcon(40, false));
  t.Picture(kOther + "chess_p.tga", LastMoveMark(normal.cellW, normal.cellH, false));
  t.Picture(kBack + "frame800.tga", LastMoveMark(small.cellW, small.cellH, false));
  // The hall draws its banners by the key, so both are made with rounded corners and key pixels
  // around them.
  t.Picture(kOther + "check.zpc", CheckBanner(90, 54, true));
  t.Picture(kBack + "jiangjun.zpc", CheckBanner(88, 56, true));
  const Surface cursor = Cursor();
  // Added directly because Tree::Picture would encode it as TGA. The preview list gets its own
  // entry on the next line.
  out.Add(kBack + "mouse.cur", platform::gfx::EncodeIco(cursor, true, kCursorHotX, kCursorHotY));
  out.pictures.push_back({"BACK/mouse.cur", cursor});
  // The hall's own files that its skinned dialogs read.
  out.AddText("common/default.ini", platform::text::Utf8ToGbk(
                                        "; 象棋对话框的外观\r\n[ZIDDialog]\r\nBackColor=0x3C3C24\r\n"
                                        "TitleBarColor=0x5A4A2A\r\nTitleColor=0xFFFFFF\r\n"
                                        "TitleHeight=24\r\n"));
  const Surface button = HostButton();
  // This path lies outside Dravo/Data, so it can't go through Tree::Picture, whose prefix cut
  // would turn it into "on.bmp". A 24-bit BMP has no alpha, so transparency rests on the key
  // colour alone.
  out.Add("common/button.bmp", platform::gfx::EncodeBmp24(button));
  out.pictures.push_back({"common/button.bmp", button});
  Views(t, Build::Hall);
}

void BuildPellum(const Options&, Output& out) {
  Tree t(out);
  Common(t, Build::Pellum);
  const Layout& normal = LayoutOf(Build::Pellum, false);
  const Layout& small = LayoutOf(Build::Pellum, true);
  // Pellum skips key pixels and can't blend, so the soft rims are mixed with the board's wood
  // colour beforehand; another board colour would leave a visible edge around the pieces.
  t.Picture(kOther + "Chess.zpc", PieceSheet(normal.cellW, normal.cellH, true, colour::kPellumWood));
  t.Picture(kOther + "Chess_800.zpc", PieceSheet(small.cellW, small.cellH, true, colour::kPellumWood));
  t.Picture(kOther + "chess_p.zpc", LastMoveMark(normal.cellW, normal.cellH, true));
  t.Picture(kOther + "chess_p_800.zpc", LastMoveMark(small.cellW, small.cellH, true));
  t.Picture(kOther + "check.zpc", CheckBanner(90, 54, false));
  // Frames count from 1, and DeadFrame uses the number in its sizes and fading: the ring radius is
  // 60 + 55 * n, so 115, 170 and 225.
  for (int n = 1; n <= 3; ++n) t.Picture(kOther + "dead_" + std::to_string(n) + ".zpc", DeadFrame(n));
  // Both layouts get the same bar; the window asks for it under two names.
  t.Picture(kBack + "pu.zpc", RecordBar());
  t.Picture(kBack + "pu_800.zpc", RecordBar());
  // The description file below names this picture as its image, so the two paths must change
  // together.
  t.Picture(kBack + "back.zpc", BackTile());
  out.AddText(kBack + "back.txt",
              "# the back panel of the table\r\nimage=Dravo\\Data\\BACK\\back.zpc\r\nmode=tile\r\n"
              "colour=0x2A1E12\r\n");
  Views(t, Build::Pellum);
}

}  // namespace

SKINGEN_REGISTER_SET("dravo-hall", "hall", BuildHall);
SKINGEN_REGISTER_SET("dravo-pellum", "pellum", BuildPellum);

}  // namespace skingen::hall
