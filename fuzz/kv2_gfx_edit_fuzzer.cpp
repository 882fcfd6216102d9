// Fuzzes the chat input with what the keyboard and the input method deliver: each pair of
// bytes is one message to the engine window (the first byte picks WM_CHAR, WM_IME_CHAR or
// WM_KEYDOWN, the second the code; an input-method character takes a third byte). Then the
// text is read back as GBK and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/hge/hge.h"
#include "kv2/client/gfx_edit.h"
#include "platform/gfx/glyph_face.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

struct Setup {
  Setup() {
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "Kv2GfxEditFuzzHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, "Kv2GfxEditFuzzHost", "", WS_POPUP, 0, 0, 400, 60, nullptr,
                                nullptr, nullptr, nullptr);
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HWNDPARENT, host);
    hge->System_SetState(HGE_SCREENWIDTH, 400);
    hge->System_SetState(HGE_SCREENHEIGHT, 60);
    hge->System_Initiate();
    window = hge->System_GetState(HGE_HWND);
  }
  HGE* hge;
  HWND window;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  auto edit = GfxEdit::Create(300, 0xFFFFFFFF, "x", 12, false, false, true);
  if (edit == nullptr) __builtin_trap();
  edit->SetFocus();
  size_t i = 0;
  while (i + 1 < size) {
    const uint8_t kind = data[i] % 3;
    WPARAM code = data[i + 1];
    i += 2;
    if (kind == 1 && i < size) code = (code << 8) | data[i++];
    const UINT message = kind == 0 ? WM_CHAR : kind == 1 ? WM_IME_CHAR : WM_KEYDOWN;
    SendMessageA(setup.window, message, code, 1);
  }
  if (edit->Text().size() > GfxEdit::kMaxUnits) __builtin_trap();
  if (edit->Text().find(u'\0') != std::u16string::npos) __builtin_trap();
  if (edit->Caret() < 0 || edit->Caret() > static_cast<int>(edit->Text().size())) __builtin_trap();
  const std::string gbk = edit->GetText();
  if (gbk.size() > 2 * edit->Text().size()) __builtin_trap();
  setup.hge->Gfx_BeginScene();
  edit->Render(10, 10);
  setup.hge->Gfx_EndScene();
  return 0;
}
