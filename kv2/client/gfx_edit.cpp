/*
 * Keeps one line of UTF-16 text with its caret, changes it from window messages and draws it in
 * the engine window. GfxEditWndProc hands editing keys to OnKeyDown and characters to OnChar of
 * the edit in g_FocusedEdit, and Render draws the text and caret they leave behind. Init has to
 * install that procedure before typed input can arrive, and Render has to run before FocusOnClick
 * has a box to test.
 */
#include "kv2/client/gfx_edit.h"

#include <cmath>

#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

// One pointer serves all edits, so giving one the focus takes it from another. Null lets
// characters through to the engine.
GfxEdit* g_FocusedEdit = nullptr;

constexpr int kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkRight = 0x27, kVkDelete = 0x2E;

// With lead 0xD6 pending, 0xD0 passes and completes a character, while '0' (0x30) lies below 0x40
// and fails.
bool IsGbkTrailByte(int b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// The first UTF-16 unit of GBK bytes, 0 when they give none.
WCHAR FirstUnit(const std::string& gbk) {
  std::u16string units = platform::text::GbkToUtf16(gbk);
  return units.empty() ? 0 : units[0];
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::unique_ptr<GfxEdit> GfxEdit::Create(float width, DWORD textColor, const char* face, int size,
                                         bool bold, bool italic, bool antialias) {
  std::unique_ptr<GfxEdit> edit(new GfxEdit());
  // A failed Init may leave members null; the destructor copes with that when the half-built edit
  // is dropped.
  if (!edit->Init(width, textColor, face, size, bold, italic, antialias)) return nullptr;
  return edit;
}

bool GfxEdit::Init(float width, DWORD textColor, const char* face, int size, bool bold,
                   bool italic, bool antialias) {
  hge = hgeCreate(HGE_VERSION);
  if (hge == nullptr) return false;
  HWND window = hge->System_GetState(HGE_HWND);
  if (window == nullptr) return false;
  if (GetPropA(window, kOldProcProperty) == nullptr) {
    // The first edit subclasses the window; every later one shares that procedure.
    LONG_PTR old = GetWindowLongA(window, GWL_WNDPROC);
    // The property is stored before the procedure is swapped, because GfxEditWndProc looks it up
    // for each message it forwards.
    SetPropA(window, kOldProcProperty, reinterpret_cast<HANDLE>(old));
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&GfxEditWndProc));
  }
  // Zero selects a fallback: 1 for the width, 12 for the height.
  m_Width = width != 0 ? width : 1;
  m_Height = size != 0 ? static_cast<float>(size) : 12;
  m_CaretSprite = new hgeSprite(0, 0, 0, 1, m_Height);
  m_CaretSprite->SetColor(0xFFFF00FF);
  m_Font = new GlyphFont(face, static_cast<int>(m_Height), bold, italic, antialias);
  if (!m_Font->IsUsable()) return false;
  m_Font->SetColor(textColor);
  m_HitRect = hgeRect();
  return true;
}

GfxEdit::~GfxEdit() {
  delete m_CaretSprite;
  delete m_Font;
  if (hge != nullptr) hge->Release();
  if (g_FocusedEdit == this) g_FocusedEdit = nullptr;
  // The window keeps the subclass: it lives as long as the window.
}

void GfxEdit::Render(float x, float y) {
  const DWORD white = 0xFFFFFFFF;
  const float right = x + m_Width + 1, bottom = y + m_Height + 1;
  hge->Gfx_RenderLine(x - 1, y - 1, right, y - 1, white, 0.5f);
  hge->Gfx_RenderLine(x - 1, y - 1, x - 1, bottom, white, 0.5f);
  hge->Gfx_RenderLine(right, bottom, right, y - 1, white, 0.5f);
  hge->Gfx_RenderLine(right, bottom, x - 1, bottom, white, 0.5f);
  m_HitRect.Set(x, y, x + m_Width, y + m_Height);
  // The text slides left by whatever exceeds the box. With x 20, width 60 and 90 pixels before the
  // caret, textX is 20 - 30 = -10 and caretX is -10 + 90 = 80, the box's right edge.
  float textX = x, caretX = x;
  if (m_Caret > 0) {
    std::u16string before = m_Text.substr(0, static_cast<size_t>(m_Caret));
    const float w = static_cast<float>(m_Font->MeasureText(before.c_str()).cx);
    if (w > m_Width) textX -= w - m_Width;  // the caret stays at the right edge
    caretX = textX + w;
  }
  // The clip area is the box plus one pixel on each side, which leaves room for a caret standing
  // exactly on the right edge.
  hge->Gfx_SetClipping(Round(x - 1), Round(y - 1), Round(m_Width + 2), Round(m_Height + 2));
  m_Font->Render(textX, y, m_Text.c_str());
  if (IsFocused()) m_CaretSprite->Render(caretX, y);
  hge->Gfx_SetClipping();
}

void GfxEdit::SetFocus() { g_FocusedEdit = this; }

bool GfxEdit::IsFocused() const { return g_FocusedEdit == this; }

void GfxEdit::FocusOnClick() {
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  if (hge->Input_GetKeyState(HGEK_LBUTTON) && m_HitRect.TestPoint(mx, my)) g_FocusedEdit = this;
}

void GfxEdit::ClearText() {
  m_Text.clear();
  m_Caret = 0;
  // A lead byte left waiting here would swallow the first byte typed after clearing.
  m_PendingLead = 0;
}

const char* GfxEdit::GetText() {
  // A code-page 936 conversion: at most two bytes per unit.
  m_Gbk = platform::text::Utf16ToGbk(m_Text);
  return m_Gbk.c_str();
}

void GfxEdit::InsertText(const char* gbk) {
  if (gbk == nullptr) return;
  for (WCHAR unit : platform::text::GbkToUtf16(gbk)) InsertChar(unit);
}

void GfxEdit::InsertChar(WCHAR unit) {
  // Zero is what FirstUnit returns for bytes that give no unit, and stored in the text it would
  // end the string Render passes on as c_str().
  if (unit == 0 || static_cast<int>(m_Text.size()) >= kMaxUnits) return;
  // Inserting at the caret needs 0 <= m_Caret <= m_Text.size(); every change to the text or caret
  // keeps that range.
  m_Text.insert(m_Text.begin() + m_Caret, unit);
  ++m_Caret;
}

void GfxEdit::OnKeyDown(int virtualKey) {
  const int length = static_cast<int>(m_Text.size());
  switch (virtualKey) {
    case kVkEnd:
      m_Caret = length;
      break;
    case kVkHome:
      m_Caret = 0;
      break;
    case kVkLeft:
      if (m_Caret > 0) --m_Caret;
      break;
    case kVkRight:
      if (m_Caret < length) ++m_Caret;
      break;
    case kVkDelete:
      if (m_Caret < length) m_Text.erase(static_cast<size_t>(m_Caret), 1);
      break;
  }
}

void GfxEdit::OnChar(int code) {
  if (m_PendingLead != 0) {
    // The second half of a character typed as two single bytes.
    const int lead = m_PendingLead;
    // The lead is forgotten before the test, so a code that cannot follow it is handled below as
    // if it came alone.
    m_PendingLead = 0;
    if (code < 0x100 && IsGbkTrailByte(code)) {
      InsertChar(FirstUnit({static_cast<char>(lead), static_cast<char>(code)}));
      return;
    }
  }
  switch (code) {
    case 8:
      if (m_Caret > 0) {
        --m_Caret;
        m_Text.erase(static_cast<size_t>(m_Caret), 1);
      }
      return;
    case 9:
      for (int i = 0; i < 8; ++i) InsertChar(u' ');
      return;
    case 13:
    case 27:
    case 0:
      return;
  }
  // Input-method codes carry both bytes, lead byte high: 0xC4E3 becomes C4, E3.
  if (code >= 0x100) {
    InsertChar(FirstUnit({static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)}));
  } else if (platform::text::IsGbkLeadByte(static_cast<unsigned char>(code))) {
    m_PendingLead = code;
  } else {
    InsertChar(FirstUnit(std::string(1, static_cast<char>(code))));
  }
}

LRESULT CALLBACK GfxEditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (g_FocusedEdit != nullptr) {
        switch (wParam) {
          case kVkEnd:
          case kVkHome:
          case kVkLeft:
          case kVkRight:
          case kVkDelete:
            g_FocusedEdit->OnKeyDown(static_cast<int>(wParam));
            break;
        }
      }
      // Editing keys are handled and still forwarded, unlike characters.
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      if (g_FocusedEdit != nullptr) {
        g_FocusedEdit->OnChar(static_cast<int>(wParam));
        // Returning here also keeps WM_IME_CHAR from default handling, which would send the same
        // character again as WM_CHAR.
        return 1;
      }
      break;
  }
  auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, GfxEdit::kOldProcProperty));
  if (old == nullptr) return 1;
  return CallWindowProcA(old, hwnd, message, wParam, lParam);
}
