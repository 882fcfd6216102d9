// The dravo-tolvic skin set: the client's resource module (every bitmap by id, the icon),
// the face module "Res.dll", the picture files of Dravo/Dravo_img/ and the sounds of
// Dravo/Sound/. A resource module is a folder named like the module holding bitmap/<id>.bmp
// and icon/<id>.ico, which the platform's LoadLibraryA opens.
#include <string>

#include "platform/gfx/image_codec.h"
#include "tools/skingen/ico_writer.h"
#include "tools/skingen/skin_set.h"
#include "tools/skingen/tolvic_art.h"
#include "tools/skingen/tolvic_sounds.h"

namespace skingen::tolvic {

namespace {

// The module the host designates for the client's resources, and the face module.
constexpr const char* kResourceModule = "dravo-tolvic.res";
constexpr const char* kFaceModule = "Res.dll";

// The start position drawn with a strip pair over a board: the key colour shows the board.
void DrawStart(Surface& dst, const Surface& red, const Surface& black, const BoardGeometry& g,
               int piece, Argb keyColour) {
  static const int kBack[9] = {0, 1, 5, 4, 3, 4, 5, 1, 0};
  auto put = [&](const Surface& strip, int kind, int file, int rank) {
    const int x0 = g.originX + file * g.cell + (g.cell - piece) / 2;
    const int y0 = g.originY + rank * g.cell + (g.cell - piece) / 2;
    for (int y = 0; y < piece; ++y) {
      for (int x = 0; x < piece; ++x) {
        const Argb c = strip.At(kind * piece + x, y);
        if ((c & 0x00FFFFFF) != (keyColour & 0x00FFFFFF)) dst.Set(x0 + x, y0 + y, c);
      }
    }
  };
  for (int f = 0; f < 9; ++f) {
    put(black, kBack[f], f, 0);
    put(red, kBack[f], f, 9);
  }
  for (int f : {1, 7}) {
    put(black, 2, f, 2);
    put(red, 2, f, 7);
  }
  for (int f = 0; f < 9; f += 2) {
    put(black, 6, f, 3);
    put(red, 6, f, 6);
  }
}

void AddViews(const Art& art, Output& out) {
  struct Shown {
    int board, red, black, piece;
    const char* name;
  };
  const Shown shown[] = {
      {487, 485, 486, 51, "board-new-large"},
      {261, 255, 254, 48, "board-old-large"},
      {493, 492, 488, 40, "board-new-small"},
      {259, 253, 260, 40, "board-old-small"},
  };
  for (const Shown& s : shown) {
    for (const BoardGeometry& g : Boards()) {
      if (g.id != s.board) continue;
      Surface view = art.bitmaps.at(s.board);
      DrawStart(view, art.bitmaps.at(s.red), art.bitmaps.at(s.black), g, s.piece, key::kPiece);
      out.views.push_back({s.name, std::move(view)});
    }
  }
  // Every button set: one row, its four looks side by side.
  const int rowH = 34, colW = 72;
  Surface buttons(4 * colW + 8, static_cast<int>(ButtonSets().size()) * rowH + 8, 0xFFF0E0C0);
  int row = 0;
  for (const ButtonSet& set : ButtonSets()) {
    const int ids[4] = {set.normal, set.hover, set.pressed, set.disabled};
    for (int look = 0; look < 4; ++look) {
      buttons.CopyFrom(art.bitmaps.at(ids[look]), art.bitmaps.at(ids[look]).Bounds(),
                       4 + look * colW, 4 + row * rowH);
    }
    ++row;
  }
  out.views.push_back({"buttons", std::move(buttons)});
}

void Build(const Options&, Output& out) {
  Art art;
  AddBoards(art);
  AddPieces(art);
  AddMarks(art);
  AddButtons(art);
  AddPanels(art);

  const std::string module = std::string(kResourceModule) + "/";
  for (const auto& [id, picture] : art.bitmaps) {
    out.Add(module + "bitmap/" + std::to_string(id) + ".bmp", platform::gfx::EncodeBmp24(picture));
    out.pictures.push_back({std::to_string(id), picture});
  }
  out.Add(module + "icon/128.ico", WriteIco(art.iconPictures));
  out.pictures.push_back({"icon 128", art.iconPictures.front()});

  const std::string faces = std::string(kFaceModule) + "/";
  for (const auto& [id, picture] : art.faces) {
    out.Add(faces + "bitmap/" + std::to_string(id) + ".bmp", platform::gfx::EncodeBmp24(picture));
    if (id < 114) out.pictures.push_back({"face " + std::to_string(id), picture});
  }
  for (const auto& [name, picture] : art.pictureFiles) {
    out.Add("Dravo/Dravo_img/" + name, platform::gfx::EncodeBmp24(picture));
    out.pictures.push_back({name, picture});
  }
  for (const SoundFile& f : Sounds()) out.Add("Dravo/Sound/" + f.name, f.bytes);
  AddViews(art, out);
}

}  // namespace

SKINGEN_REGISTER_SET("dravo-tolvic", "tolvic", Build);

}  // namespace skingen::tolvic
