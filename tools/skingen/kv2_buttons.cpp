// Every skinned button as one texture of four looks stacked top to bottom: normal, hover,
// pressed, disabled. Check boxes and radio buttons show "checked" in the pressed look.
#include <cmath>

#include "tools/skingen/kv2_art.h"
#include "tools/skingen/kv2_layout.h"

namespace skingen::kv2 {

namespace {

enum class Look { Normal, Hover, Pressed, Disabled };
enum class Palette { Wood, Blue, Title };

struct Colours {
  Argb top, bottom, edge, text;
};

// Picks the palette's base colours, then adjusts them for the look. Hover lightens the fill and
// text, and Pressed swaps the gradient ends so the face seems sunken. Disabled replaces all four
// colours, so a disabled button is the same grey in any palette.
Colours ColoursFor(Palette p, Look look) {
  Colours c{};
  switch (p) {
    case Palette::Wood:
      c = {0xFFB8763A, 0xFF7A4218, 0xFF4A2408, 0xFFFFF0D0};
      break;
    case Palette::Blue:
      c = {0xFF4A78B0, 0xFF244A7A, 0xFF14284A, 0xFFF0F6FF};
      break;
    case Palette::Title:
      c = {0xFF6A4A30, 0xFF3A2414, 0xFF1A0E04, 0xFFF0D890};
      break;
  }
  switch (look) {
    case Look::Normal:
      break;
    case Look::Hover:
      c.top = Mix(c.top, 0xFFFFFFFF, 0.22f), c.bottom = Mix(c.bottom, 0xFFFFFFFF, 0.18f);
      c.text = Mix(c.text, 0xFFFFFFFF, 0.6f);
      break;
    case Look::Pressed:
      std::swap(c.top, c.bottom);
      break;
    case Look::Disabled:
      c = {0xFF9A948C, 0xFF76706A, 0xFF4A4640, 0xFFC8C4BC};
      break;
  }
  return c;
}

// Chooses the glyph by button name; a name not listed here draws nothing.
void Symbol(Surface& s, const std::string& name, float cx, float cy, Argb c) {
  // `dir` is 1 for a triangle pointing right and -1 for left; the tip lies 3.5 pixels from `x` on
  // that side.
  auto tri = [&](float x, float dir) {
    FillPolygon(s, {{x - 3.5f * dir, cy - 4.5f}, {x - 3.5f * dir, cy + 4.5f}, {x + 3.5f * dir, cy}},
                c);
  };
  if (name == "MinimizeWindow") {
    Line(s, cx - 5, cy + 4, cx + 5, cy + 4, 2, c);
  } else if (name == "CloseWindow") {
    Line(s, cx - 4.5f, cy - 4.5f, cx + 4.5f, cy + 4.5f, 2, c);
    Line(s, cx + 4.5f, cy - 4.5f, cx - 4.5f, cy + 4.5f, 2, c);
  } else if (name == "StepFirst") {
    Line(s, cx - 5, cy - 5, cx - 5, cy + 5, 2, c);
    tri(cx + 1, -1);
  } else if (name == "StepPrePage") {
    tri(cx - 3, -1), tri(cx + 4, -1);
  } else if (name == "StepNextPage") {
    tri(cx - 4, 1), tri(cx + 3, 1);
  } else if (name == "StepLast") {
    tri(cx - 1, 1);
    Line(s, cx + 5, cy - 5, cx + 5, cy + 5, 2, c);
  }
}

// Draws one look with its top edge at `y` of the sheet. The rim is the edge colour showing round a
// body inset by 1 pixel.
void PushLook(Surface& s, const Button& b, int y, Palette p, Look look) {
  Colours c = ColoursFor(p, look);
  float w = static_cast<float>(b.w), h = static_cast<float>(b.h);
  // Caps the radius on low buttons: h = 15 gives 5, while h = 18 and above give 6.
  float r = std::min(6.0f, h / 3);
  FillRoundRect(s, 0, y, w, h, r, c.edge, c.edge);
  FillRoundRect(s, 1, y + 1.0f, w - 2, h - 2, r - 1, c.top, c.bottom);
  if (look != Look::Pressed && look != Look::Disabled) {
    FillRoundRect(s, 2, y + 2.0f, w - 4, h / 2 - 2, r - 2, 0x30FFFFFF, 0x08FFFFFF);
  }
  // Pressed moves the label or glyph one pixel right and down.
  float off = look == Look::Pressed ? 1.0f : 0.0f;
  float cy = y + h / 2 + off;
  // The label must not be null; an empty one selects the glyph.
  if (*b.label) {
    int px = h >= 40 ? 18 : (h >= 30 ? 15 : 12);
    // Keeps 3 pixels free on either side, else the size drops to 11.
    if (TextWidth(b.label, Font::Song, px, true) > w - 6) px = 11;
    // The dark copy goes first so that the real text lies over it as its shadow.
    DrawText(s, b.label, Font::Song, px, w / 2 + off + 0.5f, cy + 0.8f, 0x90000000, Align::Centre,
             true);
    DrawText(s, b.label, Font::Song, px, w / 2 + off, cy, c.text, Align::Centre, true);
  } else {
    Symbol(s, b.name, w / 2 + off, cy, c.text);
  }
}

void ToggleLook(Surface& s, const Button& b, int y, Look look) {
  bool checked = look == Look::Pressed;
  bool lit = look == Look::Hover;
  bool grey = look == Look::Disabled;
  float h = static_cast<float>(b.h), cy = y + h / 2;
  if (lit) FillRoundRect(s, 0, y, b.w, h, 5, 0x38FFF0C0, 0x20FFF0C0);
  Argb ink = grey ? 0xFF8A8680 : 0xFF3A2210;
  Argb face = grey ? 0xFFC8C4BC : 0xFFFFF8E8;
  // The box is square with 4 pixels above and below: h = 22 gives a side of 14.
  float bx = 4, box = h - 8;
  if (b.kind == ButtonKind::Check) {
    FillRoundRect(s, bx, y + 4.0f, box, box, 3, ink, ink);
    FillRoundRect(s, bx + 1.5f, y + 5.5f, box - 3, box - 3, 2, face, Mix(face, 0xFFC0A880, 0.4f));
    if (checked) {
      // The tick's two strokes share the point at 42% of the box width.
      Line(s, bx + 4, cy, bx + box * 0.42f, y + 4 + box - 5, 2.4f, 0xFFB0201A);
      Line(s, bx + box * 0.42f, y + 4 + box - 5, bx + box - 3, y + 7.0f, 2.4f, 0xFFB0201A);
    }
  } else {
    float ccx = bx + box / 2;
    FillCircle(s, ccx, cy, box / 2, ink);
    FillCircleShaded(s, ccx, cy, box / 2 - 1.5f, face, Mix(face, 0xFFC0A880, 0.4f));
    if (checked) FillCircleShaded(s, ccx, cy, box / 2 - 5, 0xFFE04030, 0xFF901810);
  }
  DrawText(s, b.label, Font::Song, 14, bx + box + 8, cy, grey ? 0xFF8A8680 : 0xFF3A2210,
           Align::Left, true);
}

Surface Sheet(const Button& b, Palette p) {
  // Look i occupies the rows from i * b.h, so the order of `looks` fixes the order in the file.
  Surface s(b.w, 4 * b.h);
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
  for (int i = 0; i < 4; ++i) {
    if (b.kind == ButtonKind::Push) {
      PushLook(s, b, i * b.h, p, looks[i]);
    } else {
      ToggleLook(s, b, i * b.h, looks[i]);
    }
  }
  return s;
}

std::string FileName(const std::string& tex) {
  std::string out = "btn_";
  // Drops the leading "tx" and lower-cases the rest: "txStepLastButtons" becomes
  // "btn_steplastbuttons.png". The cast to unsigned char is needed because tolower is undefined
  // for negative values.
  for (char c : tex.substr(2))
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out + ".png";
}

}  // namespace

void AddButtons(Art& art) {
  for (const Button& b : Buttons()) {
    std::string tex = b.texture ? b.texture : std::string("tx") + b.name + "Buttons";
    // Buttons that name the same texture share the sheet drawn for the first of them. The skip
    // also passes over AddSprite, so only that first button adds a "btn" sprite.
    if (art.FindTexture(tex)) continue;
    // Title bar buttons are recognised by position and height alone, so changing either in the
    // layout changes their palette.
    bool title = b.y == 4 && b.h == 22;
    art.AddTexture(tex, FileName(tex), Sheet(b, title ? Palette::Title : Palette::Wood));
    // Only buttons with an explicit texture name get a blue sheet, and it is added without a
    // sprite.
    if (b.texture) art.AddTexture(tex + "_3D", FileName(tex + "_3D"), Sheet(b, Palette::Blue));
    // The sprite covers just the top quarter of the sheet, the normal look.
    art.AddSprite(std::string("btn") + b.name, tex, 0, 0, b.w, b.h);
  }
}

}  // namespace skingen::kv2
