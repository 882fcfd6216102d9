// Where the game window of each build puts things, normal and small layout (client pixels),
// and the buttons with their sheets.
#include "tools/skingen/hall_art.h"

namespace skingen::hall {

namespace {

// The order matters: ComposeTable pairs entry i with entry i of the layout's button positions, so
// an id moved or added here needs the same change in both hall rows below.
const std::vector<int> kHallIds = {100, 101, 102, 103, 104, 106, 107, 108, 109, 110, 111, 112};
const std::vector<int> kPellumIds = {100, 101, 102, 103, 113, 106, 107, 108, 109, 110, 111, 112};

// LayoutOf picks a row by its place, not by the build and size written in it, so the rows must
// stay hall then pellum, normal before small. A piece cell's top left corner is origin + step *
// cell: in the first row, point (4, 7) lands at 186 + 57 * 4 = 414 and 46 + 57 * 7 = 445.
const Layout kLayouts[4] = {
    {Build::Hall, false, 1004, 680, 0, 4, 1004, 676, 186, 46, 57, 57, 55, 57, 748, 39, 251, 542,
     397, 304, 97, 425, 93, 26, 407, 76, 57, 80, 61, 327, 175, kHallIds,
     {{180, 644}, {294, 644}, {408, 644}, {522, 644}, {636, 644}, {755, 598}, {803, 598},
      {859, 602}, {887, 602}, {915, 602}, {943, 602}, {971, 602}}},
    {Build::Hall, true, 780, 540, 0, 4, 780, 536, 169, 43, 43, 43, 42, 44, 572, 42, 193, 380, 318,
     230, 91, 398, 94, 15, 386, 77, 46, 64, 61, 309, 167, kHallIds,
     {{173, 498}, {255, 498}, {337, 498}, {419, 498}, {502, 498}, {621, 466}, {669, 466},
      {601, 502}, {629, 502}, {657, 502}, {685, 502}, {713, 502}}},
    {Build::Pellum, false, 1004, 680, 12, 11, 720, 580, 179, 25, 58, 54, 56, 50, 748, 67, 251,
     514, 12, 250, 107, 425, 93, 51, 417, 86, 57, 80, 16, 547, 47, kPellumIds,
     {{176, 634}, {281, 634}, {386, 634}, {491, 634}, {596, 634}, {748, 44}, {789, 44},
      {829, 44}, {863, 44}, {897, 44}, {931, 44}, {965, 44}}},
    {Build::Pellum, true, 780, 540, 0, 0, 524, 470, 115, 36, 42, 39, 40, 36, 528, 61, 251, 415, 6,
     185, 63, 336, 61, 40, 335, 61, 46, 64, 9, 438, 27, kPellumIds,
     {{27, 483}, {120, 483}, {213, 483}, {306, 483}, {399, 483}, {528, 38}, {569, 38},
      {609, 38}, {643, 38}, {677, 38}, {711, 38}, {745, 38}}},
};

// A sheet's width holds four looks side by side, so it must divide by 4: 304 gives 76 pixels a
// look, 96 gives 24. A label that starts with @ is drawn as a pictogram instead of text.
const std::vector<ButtonArt> kHallButtons = {
    {100, "开始", "btn_ks.zpc", 304, 30, "开始"},
    {101, "求和", "btn_qh.zpc", 304, 30, "求和"},
    {102, "认输", "btn_rs.zpc", 304, 30, "认输"},
    {103, "悔棋", "btn_hq.zpc", 304, 30, "悔棋"},
    {104, "打谱", "btn_DP.zpc", 304, 30, "打谱"},
    {106, "棋谱读取", "btn_pu_load.zpc", 152, 22, "读"},
    {107, "棋谱保存", "btn_pu_save.zpc", 152, 22, "存"},
    {108, "棋谱跳到最开始", "btn_pu_begin.zpc", 96, 22, "@first"},
    {109, "棋谱向前一步", "btn_pu_before.zpc", 96, 22, "@back"},
    {110, "棋谱运行", "btn_pu_run.zpc", 96, 22, "@run"},
    {111, "棋谱向后一步", "btn_pu_next.zpc", 96, 22, "@forward"},
    {112, "棋谱跳到最后", "btn_pu_end.zpc", 96, 22, "@last"},
};

std::vector<ButtonArt> PellumButtons() {
  std::vector<ButtonArt> b = kHallButtons;
  // Index 4 is the entry with id 104; a row inserted above it in kHallButtons would make this
  // replace a different button.
  b[4] = {113, "道具", "btn_prop.zpc", 304, 30, "道具"};
  return b;
}

}  // namespace

const Layout& LayoutOf(Build build, bool small) {
  // Pellum's small layout, for example, is row 2 + 1 = 3.
  return kLayouts[(build == Build::Pellum ? 2 : 0) + (small ? 1 : 0)];
}

const std::vector<ButtonArt>& ButtonsOf(Build build) {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<ButtonArt> pellum = PellumButtons();
  return build == Build::Hall ? kHallButtons : pellum;
}

const char* PieceName(int column) {
  static const char* const kNames[14] = {"车", "马", "炮", "帅", "仕", "相", "兵",
                                         "车", "马", "炮", "将", "士", "象", "卒"};
  // Red has columns 0 to 6 and black the same kinds 7 higher; a column outside the table gives an
  // empty name.
  return column >= 0 && column < 14 ? kNames[column] : "";
}

}  // namespace skingen::hall
