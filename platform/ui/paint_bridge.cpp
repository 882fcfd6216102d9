// The standard controls' looks and the dialogs' backgrounds, drawn with the GDI of
// platform/gfx on each window's own surface; the window service's invalid areas feed paints.
#include "platform/ui/paint_bridge.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_surface.h"
#include "platform/ui/gdi_classes.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::ui {
namespace {

// Guards g_DialogFonts; SetDialogFont and DialogFontOf both take it.
std::mutex g_FontLock;
// Holds handles without owning them: dropping an entry does not delete the font.
std::map<HWND, HFONT> g_DialogFonts;

DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_EXSTYLE)); }

// Colours of a control from its parent (WM_CTLCOLORxxx), else the defaults; answers the brush.
HBRUSH AskColors(const ControlPaint& paint, UINT kind) {
  HBRUSH brush = nullptr;
  if (HWND parent = ::GetParent(paint.hwnd)) {
    // The WM_CTLCOLOR messages are numbered in a row from WM_CTLCOLORMSGBOX, so adding the kind
    // picks the right one: 1 gives WM_CTLCOLOREDIT, 3 WM_CTLCOLORBTN, 6 WM_CTLCOLORSTATIC.
    brush = reinterpret_cast<HBRUSH>(::SendMessageA(parent, WM_CTLCOLORMSGBOX + kind,
                                                    reinterpret_cast<WPARAM>(paint.dc),
                                                    reinterpret_cast<LPARAM>(paint.hwnd)));
  }
  // Either way the text colour is now on the DC, set by the parent or by the default, so callers
  // read it with GetTextColor after this call.
  return brush ? brush : DefaultControlColor(paint.dc, kind);
}

// Lets the drawing helpers take a null font; the stock font used instead needs no deleting.
HFONT UseFont(HFONT font) {
  return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = ::CreateSolidBrush(c);
  ::FillRect(dc, &r, b);
  ::DeleteObject(b);
}

void Offset(RECT& r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

// The end coordinate is excluded, as in a RECT: x0 = 0, x1 = 10 paints pixels 0 to 9.
void HLine(HDC dc, int x0, int x1, int y, COLORREF c) { Fill(dc, RECT{x0, y, x1, y + 1}, c); }
void VLine(HDC dc, int x, int y0, int y1, COLORREF c) { Fill(dc, RECT{x, y0, x + 1, y1}, c); }

// A raised (or sunken) 2-pixel edge.
void Edge(HDC dc, const RECT& r, bool sunken) {
  // Light falls from the top left, so a sunken edge swaps dark and light between the two sides.
  // There are two rings, each one pixel wide.
  COLORREF outerTL = ::GetSysColor(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  COLORREF outerBR = ::GetSysColor(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
  COLORREF innerTL = ::GetSysColor(sunken ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
  COLORREF innerBR = ::GetSysColor(sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
  // Top and left lines stop one pixel short, which leaves the shared corners to the bottom and
  // right lines. In a 10 by 10 box the top line covers x 0 to 8 and the right line owns x 9.
  HLine(dc, r.left, r.right - 1, r.top, outerTL);
  VLine(dc, r.left, r.top, r.bottom - 1, outerTL);
  HLine(dc, r.left, r.right, r.bottom - 1, outerBR);
  VLine(dc, r.right - 1, r.top, r.bottom, outerBR);
  HLine(dc, r.left + 1, r.right - 2, r.top + 1, innerTL);
  VLine(dc, r.left + 1, r.top + 1, r.bottom - 2, innerTL);
  HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, innerBR);
  VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, innerBR);
}

// Puts the old font back but leaves the text colour and transparent mode set on the DC, so a
// caller that wants the parent's colour must read it before its first Text call.
void Text(HDC dc, HFONT font, const std::string& text, RECT r, UINT format, COLORREF color) {
  HGDIOBJ old = ::SelectObject(dc, UseFont(font));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, color);
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  ::SelectObject(dc, old);
}

// Measures with the same font fallback as Text, so runs placed by this width meet without gaps.
// The size starts at zero, which is the answer if measuring fails.
int TextWidth(HDC dc, HFONT font, const std::string& text) {
  HGDIOBJ old = ::SelectObject(dc, UseFont(font));
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
  ::SelectObject(dc, old);
  return s.cx;
}

}  // namespace

void ClearSeeThrough(HWND hwnd, HDC dc, const RECT& area) {
  // Other windows keep their pixels here; their background is painted over in full by the erase or
  // the control's own fill.
  if (!dc || !(ExStyleOf(hwnd) & WS_EX_TRANSPARENT)) return;
  if (gfx::Surface* s = gfx::DcSurface(dc))
    s->FillRect(gfx::PixelRect{area.left, area.top, area.right, area.bottom}, 0);
}

// Returns a cached font shared by everyone who asks for the same face and size. Callers must not
// delete it, since the map would go on handing out the dead handle.
HFONT CreateTemplateFont(const std::string& face, int points) {
  static std::mutex lock;
  static auto* fonts = new std::map<std::pair<std::string, int>, HFONT>;
  std::lock_guard<std::mutex> guard(lock);
  // A new key starts as null. If creating the font fails the slot stays null, and the next call
  // tries again.
  HFONT& slot = (*fonts)[{face, points}];
  if (!slot) {
    LOGFONTA lf{};
    // Points become pixels at 96 per inch, with 36 (half of 72) added to round to nearest: 11
    // points give 1092 / 72 = 15. The minus sign asks GDI for character height rather than cell
    // height. Zero or negative sizes count as 9 points, giving -12.
    lf.lfHeight = -((points > 0 ? points : 9) * 96 + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    // The structure was zeroed, so copying at most LF_FACESIZE - 1 bytes keeps the name
    // terminated; a longer name is cut.
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    slot = ::CreateFontIndirectA(&lf);
  }
  return slot;
}

// An entry stays until a null font is set for the same handle. Windows can reuse window handles,
// so it should be forgotten when the dialog goes.
void SetDialogFont(HWND dialog, HFONT font) {
  std::lock_guard<std::mutex> guard(g_FontLock);
  if (font)
    g_DialogFonts[dialog] = font;
  else
    g_DialogFonts.erase(dialog);
}

// Null means no font was set, which the drawing helpers turn into the default GUI font.
HFONT DialogFontOf(HWND dialog) {
  std::lock_guard<std::mutex> guard(g_FontLock);
  auto it = g_DialogFonts.find(dialog);
  return it == g_DialogFonts.end() ? nullptr : it->second;
}

bool EraseDialogBackground(HWND dialog, HDC dc) {
  if (!dc) return false;
  RECT r;
  ::GetClientRect(dialog, &r);
  // The dialog is asked for its own brush first, and button face is the fallback. The brush
  // belongs to whoever answered, so it is not deleted here.
  HBRUSH brush = reinterpret_cast<HBRUSH>(::SendMessageA(
      dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
  ::FillRect(dc, &r, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

// Edits and list boxes get the window colours, any other kind the button colours. The result is a
// system brush, which callers must not delete. Without a DC just the brush is chosen.
HBRUSH DefaultControlColor(HDC dc, UINT kind) {
  bool field = kind == 1 /*edit*/ || kind == 2 /*list box*/;
  if (dc) {
    ::SetBkColor(dc, ::GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    ::SetTextColor(dc, ::GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  }
  return ::GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
}

ControlPaint::ControlPaint(HWND h) : hwnd(h), dc(nullptr), client{}, impl(nullptr) {
  ::GetClientRect(h, &client);
  // The record lives on the heap behind a void pointer, because the destructor must hand the same
  // one to EndPaint.
  auto* ps = new PAINTSTRUCT{};
  impl = ps;
  dc = ::BeginPaint(h, ps);
  // Without a DC the window is validated by hand; left invalid, it would keep being asked to
  // paint. The null dc then makes the Draw functions return at once.
  if (!dc) {
    win::ValidateWindow(h);
    return;
  }
  // Clearing comes before the erase message, so that whatever the erase handler draws is kept.
  ClearSeeThrough(h, dc, ps->rcPaint);
  if (ps->fErase) ::SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

ControlPaint::~ControlPaint() {
  auto* ps = static_cast<PAINTSTRUCT*>(impl);
  // EndPaint pairs with a BeginPaint that gave a DC; the record is freed in both cases.
  if (dc) ::EndPaint(hwnd, ps);
  delete ps;
}

void DrawButton(const ControlPaint& p, const ButtonLook& look, const std::string& text) {
  if (!p.dc) return;
  DWORD type = look.style & BS_TYPEMASK;
  RECT r = p.client;
  // The brush serves group captions, check boxes and radio buttons; push buttons use button face.
  // The ink comes from the system colours, not from the DC.
  HBRUSH bg = AskColors(p, 3 /*button*/);
  COLORREF ink = look.enabled ? ::GetSysColor(COLOR_BTNTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
    ::FillRect(p.dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    // A default or focused button gets a black outline, and its edge moves in by one pixel to make
    // room.
    if (type == BS_DEFPUSHBUTTON || look.focused) {
      ::FrameRect(p.dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      edge = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (look.pushed) {
      ::FrameRect(p.dc, &edge, ::GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      Edge(p.dc, edge, false);
    }
    RECT t = r;
    // The caption moves one pixel right and down with the press.
    if (look.pushed) Offset(t, 1, 1);
    Text(p.dc, look.font, text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink);
    return;
  }
  int h = r.bottom - r.top;
  if (type == BS_GROUPBOX) {
    // A group frame is see-through inside: the controls it groups lie beneath it.
    if (gfx::Surface* s = gfx::DcSurface(p.dc)) s->Fill(0);
    int textW = TextWidth(p.dc, look.font, text);
    // Half a line down, the top of the frame runs through the middle of the caption: a line height
    // of 16 puts it at 8.
    int y = LineHeight(look.font) / 2;
    RECT frame{r.left, r.top + y, r.right, r.bottom};
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Each side is a shadow line with a light line one pixel further in or out, which looks like a
    // groove. Later lines paint over the corners of earlier ones.
    HLine(p.dc, frame.left, frame.right - 1, frame.top, shadow);
    HLine(p.dc, frame.left + 1, frame.right - 2, frame.top + 1, light);
    VLine(p.dc, frame.left, frame.top, frame.bottom - 1, shadow);
    VLine(p.dc, frame.left + 1, frame.top + 1, frame.bottom - 2, light);
    HLine(p.dc, frame.left, frame.right, frame.bottom - 2, shadow);
    HLine(p.dc, frame.left, frame.right, frame.bottom - 1, light);
    VLine(p.dc, frame.right - 2, frame.top, frame.bottom - 1, shadow);
    VLine(p.dc, frame.right - 1, frame.top, frame.bottom, light);
    if (!text.empty()) {
      // The filled box breaks the frame behind the caption with two spare pixels on each side. For
      // a 40-pixel text it spans 8 to 52 and the text 10 to 50.
      RECT t{r.left + 8, r.top, r.left + 12 + textW, r.top + LineHeight(look.font)};
      ::FillRect(p.dc, &t, bg);
      Offset(t, 2, 0);
      Text(p.dc, look.font, text, t, DT_LEFT | DT_SINGLELINE, ink);
    }
    return;
  }
  // A see-through control keeps the cleared pixels, so what lies beneath shows around the mark and
  // text.
  if (!(ExStyleOf(p.hwnd) & WS_EX_TRANSPARENT)) ::FillRect(p.dc, &r, bg);
  // Check boxes and radio buttons: a 13 x 13 mark, the text after it.
  int top = r.top + (h - 13) / 2;
  // The mark is centred on the height: a 21-pixel control puts it at rows 4 to 16.
  RECT box{r.left, top, r.left + 13, top + 13};
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  COLORREF face =
      look.pushed || !look.enabled ? ::GetSysColor(COLOR_BTNFACE) : ::GetSysColor(COLOR_WINDOW);
  COLORREF mark = look.enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
  if (radio) {
    HBRUSH b = ::CreateSolidBrush(face);
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    // The old brush and pen are kept so they can go back before deletion; GDI objects must not be
    // deleted while selected into a DC.
    HGDIOBJ ob = ::SelectObject(p.dc, b), op = ::SelectObject(p.dc, pen);
    ::Ellipse(p.dc, box.left, box.top, box.right - 1, box.bottom - 1);
    ::SelectObject(p.dc, ob);
    ::SelectObject(p.dc, op);
    ::DeleteObject(b);
    ::DeleteObject(pen);
    // The dot is 4 by 4 pixels, and no other check state draws one on a radio button.
    if (look.check == BST_CHECKED)
      Fill(p.dc, RECT{box.left + 4, box.top + 4, box.left + 8, box.top + 8}, mark);
  } else {
    Fill(p.dc, box, face);
    Edge(p.dc, box, true);
    if (look.check != BST_UNCHECKED) {
      COLORREF c = look.check == BST_INDETERMINATE ? ::GetSysColor(COLOR_GRAYTEXT) : mark;
      for (int i = 0; i < 7; ++i) {
        int x = box.left + 3 + i;
        // The tick is seven columns, each three pixels tall. Their tops are 5, 6, 7 going down and
        // then 7, 6, 5, 4 going up, measured from the top of the box.
        int y = box.top + (i < 3 ? 5 + i : 9 - i + 1);
        Fill(p.dc, RECT{x, y, x + 1, y + 3}, c);
      }
    }
  }
  // Thirteen pixels of mark plus a gap of four.
  RECT t{r.left + 17, r.top, r.right, r.bottom};
  Text(p.dc, look.font, text, t, DT_LEFT | DT_VCENTER | DT_SINGLELINE, ink);
}

void DrawStatic(const ControlPaint& p, DWORD style, bool enabled, HFONT font,
                const std::string& text) {
  if (!p.dc) return;
  HBRUSH bg = AskColors(p, 6 /*static*/);
  // Read right after AskColors, so a colour set by the parent is used; a disabled control ignores
  // it for grey.
  COLORREF ink = ::GetTextColor(p.dc);
  if (!(ExStyleOf(p.hwnd) & WS_EX_TRANSPARENT)) ::FillRect(p.dc, &p.client, bg);
  UINT format = DT_WORDBREAK;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      format |= DT_CENTER;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT;
      break;
    // Other static types are drawn as left-aligned, wrapped text.
    default:
      break;
  }
  Text(p.dc, font, text, p.client, format, enabled ? ink : ::GetSysColor(COLOR_GRAYTEXT));
}

void DrawEdit(const ControlPaint& p, bool enabled, bool focused, HFONT font,
              const std::string& text, int selStart, int selEnd) {
  if (!p.dc) return;
  // A disabled edit does not ask its parent, so the parent cannot recolour it.
  HBRUSH bg = enabled ? AskColors(p, 1 /*edit*/) : ::GetSysColorBrush(COLOR_BTNFACE);
  COLORREF ink = enabled ? ::GetTextColor(p.dc) : ::GetSysColor(COLOR_GRAYTEXT);
  ::FillRect(p.dc, &p.client, bg);
  Edge(p.dc, p.client, true);
  int lh = LineHeight(font);
  int y = p.client.top + (p.client.bottom - p.client.top - lh) / 2;
  int x = p.client.left + 3;
  auto part = [&](int from, int to) {
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  };
  int n = static_cast<int>(text.size());
  // The start is clamped first and the end then kept at or after it, so a reversed range becomes
  // an empty selection: start 4, end 2 in a 5-byte text gives 4, 4.
  selStart = std::clamp(selStart, 0, n);
  selEnd = std::clamp(selEnd, selStart, n);
  // The text is drawn as three runs placed by their measured widths. Positions count bytes, so
  // they must not fall inside a double-byte character.
  std::string before = part(0, selStart), sel = part(selStart, selEnd), after = part(selEnd, n);
  int wBefore = TextWidth(p.dc, font, before), wSel = TextWidth(p.dc, font, sel);
  Text(p.dc, font, before, RECT{x, y, p.client.right - 2, y + lh},
       DT_LEFT | DT_SINGLELINE | DT_NOCLIP, ink);
  // The highlight needs focus; without it the selected run is drawn like the rest.
  if (focused && !sel.empty()) {
    Fill(p.dc, RECT{x + wBefore, y, x + wBefore + wSel, y + lh}, ::GetSysColor(COLOR_HIGHLIGHT));
    Text(p.dc, font, sel, RECT{x + wBefore, y, p.client.right - 2, y + lh}, DT_LEFT | DT_SINGLELINE,
         ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    Text(p.dc, font, sel, RECT{x + wBefore, y, p.client.right - 2, y + lh}, DT_LEFT | DT_SINGLELINE,
         ink);
  }
  Text(p.dc, font, after, RECT{x + wBefore + wSel, y, p.client.right - 2, y + lh},
       DT_LEFT | DT_SINGLELINE, ink);
  // An empty selection stands for the caret, a one-pixel line after the text before it.
  if (focused && sel.empty()) VLine(p.dc, x + wBefore, y, y + lh, ink);
}

void DrawListBox(const ControlPaint& p, const ListLook& look,
                 const std::vector<std::string>& rows) {
  if (!p.dc) return;
  HBRUSH bg = AskColors(p, 2 /*list box*/);
  COLORREF ink = ::GetTextColor(p.dc);
  ::FillRect(p.dc, &p.client, bg);
  int y = p.client.top;
  // A negative top index starts at row 0. A row that begins inside the client is drawn even if it
  // does not fit: with 16-pixel rows in 50 pixels, four are drawn. itemHeight must be positive, or
  // y would never advance.
  for (int i = std::max(look.topIndex, 0); i < static_cast<int>(rows.size()) && y < p.client.bottom;
       ++i) {
    RECT row{p.client.left, y, p.client.right, y + look.itemHeight};
    // A curSel of -1 matches no row, so nothing is highlighted.
    bool selected = i == look.curSel;
    if (selected) Fill(p.dc, row, ::GetSysColor(COLOR_HIGHLIGHT));
    RECT t{row.left + 2, row.top, row.right, row.bottom};
    Text(p.dc, look.font, rows[static_cast<size_t>(i)], t, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
         selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
    y += look.itemHeight;
  }
  // Drawn last, because the border lies inside the client area and the rows would cover it.
  if (StyleOf(p.hwnd) & WS_BORDER)
    ::FrameRect(p.dc, &p.client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void DrawComboBox(const ControlPaint& p, bool enabled, HFONT font, const std::string& text) {
  if (!p.dc) return;
  RECT r = p.client;
  // The window may be taller than the closed box, so the field takes one text line plus 8 pixels
  // at most; the rest gets the static background.
  int h = std::min<int>(r.bottom - r.top, LineHeight(font) + 8);
  RECT box{r.left, r.top, r.right, r.top + h};
  ::FillRect(p.dc, &r, AskColors(p, 6));
  HBRUSH field = enabled ? AskColors(p, 1) : ::GetSysColorBrush(COLOR_BTNFACE);
  ::FillRect(p.dc, &box, field);
  Edge(p.dc, box, true);
  // Width and height both come to h - 4, so the button is square: for h = 20 it is 16 by 16.
  RECT button{box.right - h + 2, box.top + 2, box.right - 2, box.bottom - 2};
  ::FillRect(p.dc, &button, ::GetSysColorBrush(COLOR_BTNFACE));
  Edge(p.dc, button, false);
  int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  // The arrow is four rows of 7, 5, 3 and 1 pixels, pointing down.
  for (int i = 0; i < 4; ++i)
    HLine(p.dc, cx - 3 + i, cx + 4 - i, cy - 1 + i, ::GetSysColor(COLOR_BTNTEXT));
  RECT t{box.left + 4, box.top, button.left - 2, box.bottom};
  Text(p.dc, font, text, t, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
       enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT));
}

// Measures in a temporary memory DC, so it works outside a paint. It answers 12 if the metrics
// fail or are not positive, so callers can rely on a height above zero.
int LineHeight(HFONT font) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, UseFont(font));
  TEXTMETRICA tm{};
  int h = ::GetTextMetricsA(dc, &tm) ? tm.tmHeight : 12;
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return h > 0 ? h : 12;
}

CDC* DcObject(HDC dc) { return CDC::FromHandle(dc); }
// A null object gives a null handle, which the drawing helpers accept as the default font.
HFONT FontHandle(CFont* font) { return font ? static_cast<HFONT>(font->m_hObject) : nullptr; }
CFont* FontFromHandle(HFONT font) { return CFont::FromHandle(font); }
CDC* DcFromMessage(WPARAM wParam) { return CDC::FromHandle(reinterpret_cast<HDC>(wParam)); }

}  // namespace platform::ui
