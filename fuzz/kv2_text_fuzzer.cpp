// Fuzzes GBK text on its way to the screen: printed with "%s" and measured by the glyph
// font, added to the system text box (the first byte gives the byte limit) and drawn, and
// written downwards by the move list. Glyphs come from the synthetic source.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/hge/hge.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"
#include "platform/gfx/glyph_face.h"
#include "platform/text/gbk.h"

namespace {

struct Setup {
  Setup() {
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
    hge = hgeCreate(HGE_VERSION);
    font = new GlyphFont("x", 13, false, false, false);
  }
  HGE* hge;
  GlyphFont* font;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  const int maxBytes = data[0] % 64;  // 0: the whole line
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* line = text.c_str();  // up to the first NUL, as the client passes it

  setup.font->Print(0, 0, "%s", line);
  std::u16string units = platform::text::GbkToUtf16(line);
  SIZE extent = setup.font->MeasureText(units.c_str());
  if (extent.cx < 0 || extent.cy < 13) __builtin_trap();
  setup.font->CharAtPoint(units.c_str(), static_cast<float>(data[0]), 6);

  GuiTextBox box(48, 0, 0, 440, 110, setup.font, static_cast<int>(data[0] % 9) - 1);
  for (int i = 0; i < 3; ++i) box.AddText(line, maxBytes, 0xFFFF0000);
  if (box.Text().size() > GuiTextBox::kTextRoom) __builtin_trap();
  if (box.TopLine() < 0 || box.TopLine() > box.LineCount()) __builtin_trap();
  box.Focus(true);
  box.MouseMove(433, data[0] % 110);
  box.MouseLButton(true);
  box.MouseLButton(false);
  box.Render();

  GuiListBox::DrawGbkText(setup.font, 0, 0, line, 0xFF000000);
  return 0;
}
