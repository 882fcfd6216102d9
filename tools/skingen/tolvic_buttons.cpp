// The image buttons of dravo-tolvic: 25 sets of four bitmaps (normal, hover, pressed,
// disabled), all four of a set at the set's size. The table buttons are red lacquer with gold
// text, the playback panel's are bronze, the dialogs' are wood.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/skingen/tolvic_art.h"

namespace skingen::tolvic {

namespace {

enum class Look { Normal, Hover, Pressed, Disabled };

// top and bottom are the ends of the face's gradient; edge is the one-pixel rim around it.
struct Colours {
  Argb top, bottom, edge, text;
};

// Picks the family's colours first, then alters them for the look. Width alone identifies the
// table buttons (64) and the small playback buttons (22). The three playback buttons of 68 x 30
// share their size with dialog buttons, so they are recognised by their normal id: 421 is bronze,
// while 444 at the same size is wood. Another playback button of that size needs its id added
// here.
Colours ColoursFor(const ButtonSet& set, Look look) {
  Colours c{};
  if (set.width == 64) {
    c = {0xFFC0483A, 0xFF7E1C14, 0xFF3A0A06, 0xFFFFE6A0};
  } else if (set.width == 22 || set.normal == 421 || set.normal == 424 || set.normal == 481) {
    c = {0xFF9A7A4A, 0xFF5A4020, 0xFF2A1C0A, 0xFFFFF4D8};
  } else {
    c = {0xFFC89A5E, 0xFF8A5A2A, 0xFF3E240C, 0xFFFFF6E0};
  }
  switch (look) {
    case Look::Normal:
      break;
    case Look::Hover:
      c.top = Mix(c.top, 0xFFFFFFFF, 0.25f), c.bottom = Mix(c.bottom, 0xFFFFFFFF, 0.15f);
      c.text = Mix(c.text, 0xFFFFFFFF, 0.7f);
      break;
    case Look::Pressed:
      // Turning the gradient upside down makes the face look sunken.
      std::swap(c.top, c.bottom);
      c.top = Mix(c.top, 0xFF000000, 0.15f);
      break;
    case Look::Disabled:
      // Replaces the family's colours altogether, so disabled buttons look the same grey in all
      // three families.
      c = {0xFFA8A49E, 0xFF827E78, 0xFF56524C, 0xFFD2CEC8};
      break;
  }
  return c;
}

// Pictograms of the playback panel.
void Pictogram(Surface& s, const std::string& name, float cx, float cy, Argb c) {
  // Both arrows are 7 wide and 10 high, centred on x, with the tip 3.5 to the side they point to.
  // A name that matches none of the branches below draws nothing.
  auto left = [&](float x) {
    FillPolygon(s, {{x + 3.5f, cy - 5}, {x + 3.5f, cy + 5}, {x - 3.5f, cy}}, c);
  };
  auto right = [&](float x) {
    FillPolygon(s, {{x - 3.5f, cy - 5}, {x - 3.5f, cy + 5}, {x + 3.5f, cy}}, c);
  };
  if (name == "@back") {
    left(cx);
  } else if (name == "@forward") {
    right(cx);
  } else if (name == "@first") {
    Line(s, cx - 5, cy - 5, cx - 5, cy + 5, 2, c);
    // The arrows span cx - 4.5 to cx + 2.5 and cx + 0.5 to cx + 7.5, overlapping by 2; "@last" is
    // the mirror image.
    left(cx - 1), left(cx + 4);
  } else if (name == "@last") {
    right(cx - 4), right(cx + 1);
    Line(s, cx + 5, cy - 5, cx + 5, cy + 5, 2, c);
  } else if (name == "@play") {
    // One picture shows both play and pause: an arrow followed by two bars.
    right(cx - 2.5f);
    Line(s, cx + 3, cy - 5, cx + 3, cy + 5, 1.6f, c);
    Line(s, cx + 6, cy - 5, cx + 6, cy + 5, 1.6f, c);
  }
}

// Paints from back to front: rim, face, light or shade, then the label. The surface starts filled
// with the edge colour, and the face is inset by one pixel, which leaves the rim showing.
Surface ButtonLook(const ButtonSet& set, Look look) {
  const Colours c = ColoursFor(set, look);
  const float w = static_cast<float>(set.width), h = static_cast<float>(set.height);
  Surface s(set.width, set.height, c.edge);
  FillRoundRect(s, 1, 1, w - 2, h - 2, 2, c.top, c.bottom);
  if (look != Look::Pressed && look != Look::Disabled) {
    // Light catches the upper half; the lower edge is in shade.
    FillRoundRect(s, 2, 2, w - 4, h / 2 - 2, 1.5f, 0x40FFFFFF, 0x10FFFFFF);
    Line(s, 2, h - 2.5f, w - 2, h - 2.5f, 1, 0x40000000);
  } else if (look == Look::Pressed) {
    // A pressed button is shaded along its top edge instead of its bottom; a disabled one gets
    // neither light nor shade.
    Line(s, 2, 2.5f, w - 2, 2.5f, 1, 0x50000000);
  }
  // The label moves one pixel right and down with the pressed face.
  const float shift = look == Look::Pressed ? 1.0f : 0.0f;
  const float cx = w / 2 + shift, cy = h / 2 + shift;
  const std::string label = set.label;
  if (!label.empty() && label[0] == '@') {
    Pictogram(s, label, cx, cy, c.text);
  } else {
    const int px = set.height >= 30 ? 14 : 13;
    const int textW = TextWidth(label, Font::Song, px, true);
    // The label needs 3 pixels free on each side: on a 68-wide button, text wider than 62 drops to
    // size 12. The smaller size is not measured again, so a longer label has to be checked by eye.
    const int fit = textW > set.width - 6 ? 12 : px;
    // The shadow goes first, so that the text covers it.
    DrawText(s, label, Font::Song, fit, cx + 1, cy + 1, 0x60000000, Align::Centre, true);
    DrawText(s, label, Font::Song, fit, cx, cy, c.text, Align::Centre, true);
  }
  // Opaque bitmaps: the button is drawn as it stands, with no transparent colour.
  for (int y = 0; y < s.Height(); ++y) {
    // The OR sets alpha to 255 and leaves the colour bits alone: 0x80C0483A becomes 0xFFC0483A.
    for (int x = 0; x < s.Width(); ++x) s.Set(x, y, s.At(x, y) | 0xFF000000u);
  }
  return s;
}

}  // namespace

// Ids stand in the field order normal, hover, pressed, disabled, which is often not numeric order:
// in the 180 set, the disabled picture is 177. An id must not appear twice, because AddButtons
// stores by id and the later picture would replace the earlier one.
const std::vector<ButtonSet>& ButtonSets() {
  static const std::vector<ButtonSet> sets = {
      // The table's buttons.
      {3003, 3004, 3005, 3006, 64, 25, "开始"},
      {3007, 3008, 3009, 3010, 64, 25, "求和"},
      {3011, 3012, 3013, 3014, 64, 25, "保存"},
      {3015, 3016, 3017, 3018, 64, 25, "悔棋"},
      {3019, 3020, 3021, 3022, 64, 25, "打谱"},
      {3023, 3024, 3025, 3026, 64, 25, "认输"},
      {3027, 3028, 3029, 3030, 64, 25, "载入"},
      {3031, 3032, 3033, 3034, 64, 25, "设置"},
      {180, 178, 179, 177, 64, 25, "裁决"},
      // The playback panel's.
      {360, 357, 358, 359, 22, 22, "@back"},
      {229, 227, 228, 226, 22, 22, "@forward"},
      {364, 361, 362, 363, 22, 22, "@first"},
      {233, 231, 232, 230, 22, 22, "@last"},
      {472, 469, 470, 471, 22, 22, "@play"},
      {421, 418, 419, 420, 68, 30, "刷新"},
      {424, 425, 422, 423, 68, 30, "退出"},
      {481, 479, 482, 480, 68, 30, "导出棋谱"},
      // The dialogs'.
      {444, 441, 442, 443, 68, 30, "确定"},
      {448, 445, 446, 447, 68, 30, "取消"},
      {434, 431, 432, 433, 68, 30, "同意"},
      {437, 438, 435, 436, 68, 30, "拒绝"},
      {452, 453, 450, 451, 52, 30, "确定"},
      {456, 449, 454, 455, 52, 30, "取消"},
      {461, 462, 459, 460, 68, 30, "保存"},
      {465, 458, 463, 464, 68, 30, "应用"},
  };
  return sets;
}

void AddButtons(Art& art) {
  for (const ButtonSet& set : ButtonSets()) {
    art.bitmaps[set.normal] = ButtonLook(set, Look::Normal);
    art.bitmaps[set.hover] = ButtonLook(set, Look::Hover);
    art.bitmaps[set.pressed] = ButtonLook(set, Look::Pressed);
    art.bitmaps[set.disabled] = ButtonLook(set, Look::Disabled);
  }
}

}  // namespace skingen::tolvic
