/*
 * Paints a radio button into an off-screen bitmap and copies it to the window in one step:
 * background tile, then text, then the round mark. The mark is built from a colour table and a set
 * of pens made from that table, so each change of the colours must be followed by a rebuild of the
 * pens. A change of the check state only invalidates the mark's rectangle; the drawing happens
 * later, when the owner-draw request arrives. For a pressed button the table is darkened while the
 * mark is drawn and then put back.
 */
#include "tolvic/controls/round_button.h"

#include <algorithm>

#include "hosts/tolvic/library/image.h"
#include "tolvic/controls/resource_module.h"

namespace tolvic {

namespace {

constexpr int kBackgroundTile = 440;
constexpr int kDarkenPressed = 40;

// A COLORREF keeps red in its lowest byte, so shifts of 0, 8 and 16 pick red, green and blue.
int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

COLORREF MakeRgb(int r, int g, int b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}

// Halfway from `from` to `to`, channel by channel: from + ((to - from) >> 1), signed.
COLORREF Midway(COLORREF from, COLORREF to) {
  // The shift rounds a negative difference down: from 10 to 5 it is -5 >> 1 = -3, which gives 7.
  auto ch = [&](int shift) {
    return Channel(from, shift) + ((Channel(to, shift) - Channel(from, shift)) >> 1);
  };
  return MakeRgb(ch(0), ch(8), ch(16));
}

// Each channel stops at 0, so the step can't be undone by adding `by` again: 20 - 40 gives 0, and
// 0 + 40 is not 20.
COLORREF Darker(COLORREF c, int by) {
  return MakeRgb(std::max(Channel(c, 0) - by, 0), std::max(Channel(c, 8) - by, 0),
                 std::max(Channel(c, 16) - by, 0));
}

// A line through the first n points of p. LineTo leaves out its end point, so the last point lies
// one step past the last pixel drawn: (0, 4) to (5, -1) colours (0, 4) up to (4, 0).
struct Stroke {
  int n;
  POINT p[4];
};

// The ring of the mark, in the mark's own coordinates.
constexpr Stroke kShadowDarkStrokes[] = {{2, {{0, 4}, {5, -1}}},
                                         {2, {{7, 0}, {12, 5}}},
                                         {2, {{11, 7}, {6, 12}}},
                                         {2, {{4, 11}, {-1, 6}}}};
constexpr Stroke kLightStrokes[] = {{4, {{1, 6}, {1, 4}, {4, 1}, {7, 1}}},
                                    {2, {{2, 8}, {9, 1}}},
                                    {2, {{3, 8}, {9, 2}}},
                                    {2, {{4, 8}, {9, 3}}}};
constexpr Stroke kHighlightStrokes[] = {{3, {{2, 7}, {2, 4}, {6, 4}}},
                                        {3, {{4, 5}, {4, 2}, {8, 2}}}};
constexpr Stroke kFaceShadowStrokes[] = {{2, {{6, 9}, {10, 5}}}, {2, {{7, 9}, {10, 6}}}};
constexpr Stroke kShadowStrokes[] = {{4, {{4, 10}, {7, 10}, {10, 7}, {10, 3}}}};
constexpr POINT kCorners[] = {{0, 3}, {3, 0}, {8, 0}, {11, 3}, {11, 8}, {8, 11}, {3, 11}, {0, 8}};

}  // namespace

CRoundButton::CRoundButton() {
  // The pens copy their colours when created, so the table has to be filled first.
  ComputeColours();
  RebuildPens();
}

void CRoundButton::ComputeColours() {
  m_Colours[kHighlight] = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_Colours[kLight] = ::GetSysColor(COLOR_3DLIGHT);
  m_Colours[kFace] = ::GetSysColor(COLOR_BTNFACE);
  m_Colours[kShadow] = ::GetSysColor(COLOR_BTNSHADOW);
  m_Colours[kDark] = ::GetSysColor(COLOR_3DDKSHADOW);
  // The two blends read entries set above, so they come last.
  m_Colours[kFaceShadow] = Midway(m_Colours[kFace], m_Colours[kShadow]);
  m_Colours[kShadowDark] = Midway(m_Colours[kShadow], m_Colours[kDark]);
}

void CRoundButton::RebuildPens() {
  // Entry i is the colour of pen i in the order of Pen, which differs from that of Colour: light
  // and face change places, for example. A new pen needs its entry here at the same position.
  const Colour order[kPens] = {kHighlight, kFace, kLight, kFaceShadow, kShadow, kDark, kShadowDark};
  for (int i = 0; i < kPens; ++i) {
    // A CPen holds one handle, so the old pen goes before the new one is made. None of the pens
    // may be selected into a DC at this point.
    m_Pens[i].DeleteObject();
    m_Pens[i].CreatePen(PS_SOLID, 1, m_Colours[order[i]]);
  }
}

RECT CRoundButton::MarkRect(const RECT& client) {
  const int h = client.bottom - client.top;
  // For a client height of 18 this is ((18 - 12) >> 1) - 1 = 2, one pixel above the exact middle.
  const int top = ((h - 12) >> 1) - 1;
  return RECT{client.left + 1, top, client.left + 13, top + 12};
}

void CRoundButton::SetCheck(int check) {
  const int old = m_Checked;
  m_Checked = check;
  if (old != check) RedrawMark();
}

void CRoundButton::RedrawMark() {
  // The state may be set before a window is attached; it is kept and shows at the first drawing.
  if (m_hWnd == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  const RECT mark = MarkRect(client);
  InvalidateRect(&mark, TRUE);
}

// Button types are values of one field, not separate flags, so the old type is cleared before the
// new one goes in. The other style bits stay, among them WS_GROUP, which bounds the group that the
// radio logic walks.
void CRoundButton::PreSubclassWindow() {
  // The type field becomes owner-draw: the system's radio logic and look no longer run.
  const DWORD style = GetStyle();
  ::SetWindowLongPtrA(
      m_hWnd, GWL_STYLE,
      static_cast<LONG_PTR>((style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW));
  CButton::PreSubclassWindow();
}

void CRoundButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis == nullptr || dis->hDC == nullptr) return;
  const RECT r = dis->rcItem;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const bool disabled = (dis->itemState & ODS_DISABLED) != 0;

  HDC mem = ::CreateCompatibleDC(dis->hDC);
  // Made from the target DC, because a new memory DC holds only a monochrome bitmap. It reaches to
  // r.right and r.bottom so that the drawing below can use the item's own coordinates.
  HBITMAP picture = ::CreateCompatibleBitmap(dis->hDC, r.right, r.bottom);
  HGDIOBJ oldBitmap = ::SelectObject(mem, picture);
  // Saved with the picture already selected: RestoreDC brings back brush, text colour and
  // background mode, and the picture is then deselected by hand before it is deleted.
  const int saved = ::SaveDC(mem);
  ::SelectObject(mem, ::GetStockObject(NULL_BRUSH));

  CImage tile;
  if (tile.LoadBitmapA(kBackgroundTile, ResourceModule()))
    tile.TitleDrawImage(mem, r.left, r.top, w, h);

  CString text;
  GetWindowText(text);
  // Null means that the control uses the system font, so the DC's own font stays.
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font != nullptr ? ::SelectObject(mem, font) : nullptr;
  SIZE size{};
  ::GetTextExtentPoint32A(mem, text.GetString(), text.GetLength(), &size);
  // The text is centred by the same rule as the mark, so both stay level. It starts at 17, four
  // pixels past the mark's right edge at 13.
  const int top = ((h - size.cy) >> 1) - 1;
  RECT textRect{17, top, 17 + size.cx, top + size.cy};
  ::SetBkMode(mem, TRANSPARENT);
  if (disabled) ::SetTextColor(mem, m_Colours[kShadow]);
  ::DrawTextA(mem, text.GetString(), text.GetLength(), &textRect, DT_CENTER);

  const RECT mark = MarkRect(r);
  DrawMark(mem, mark.left, mark.top, disabled);

  ::BitBlt(dis->hDC, r.left, r.top, w, h, mem, r.left, r.top, SRCCOPY);
  if (oldFont != nullptr) ::SelectObject(mem, oldFont);
  ::RestoreDC(mem, saved);
  ::SelectObject(mem, oldBitmap);
  ::DeleteObject(picture);
  ::DeleteDC(mem);
}

// Later steps paint over earlier ones: filled circle, ring, corner pixels, dot. A disabled mark
// has no ring.
void CRoundButton::DrawMark(HDC dc, int x, int y, bool disabled) {
  // While pressed the mark is darker for this drawing only: the colours are put back exactly.
  COLORREF saved[kColours];
  std::copy(std::begin(m_Colours), std::end(m_Colours), std::begin(saved));
  if (m_Pressed) {
    // The dark and shadow-dark entries are left out, so the dot and the ring's shadow-dark strokes
    // look the same while pressed.
    for (Colour c : {kFace, kShadow, kHighlight, kFaceShadow, kLight})
      m_Colours[c] = Darker(m_Colours[c], kDarkenPressed);
    RebuildPens();
  }
  // Turning the ring by half a circle swaps its lit and shaded sides, which makes the mark look
  // sunk.
  const bool turned = m_Checked || m_Pressed;
  auto at = [&](POINT p, bool turn) {
    // The mark covers 0 to 11 both ways, so 11 - p turns it about its centre: (2, 2) becomes (9,
    // 9).
    if (turn) p = POINT{11 - p.x, 11 - p.y};
    return POINT{x + p.x, y + p.y};
  };
  auto strokes = [&](const Stroke* list, size_t count, Pen pen, bool turn) {
    // The earlier pen is selected again after the strokes, which leaves m_Pens free to be deleted
    // by the rebuild below.
    HGDIOBJ old = ::SelectObject(dc, m_Pens[pen]);
    for (size_t i = 0; i < count; ++i) {
      const POINT first = at(list[i].p[0], turn);
      ::MoveToEx(dc, first.x, first.y, nullptr);
      for (int k = 1; k < list[i].n; ++k) {
        const POINT next = at(list[i].p[k], turn);
        ::LineTo(dc, next.x, next.y);
      }
    }
    ::SelectObject(dc, old);
  };
  auto pixel = [&](POINT p, COLORREF c, bool turn) {
    const POINT q = at(p, turn);
    ::SetPixel(dc, q.x, q.y, c);
  };

  HPEN outline =
      ::CreatePen(PS_SOLID, 1, disabled ? m_Colours[kShadow] : ::GetSysColor(COLOR_WINDOWFRAME));
  // Created after the darkening, so a pressed mark gets the darker face.
  HBRUSH face = ::CreateSolidBrush(m_Colours[kFace]);
  HGDIOBJ oldPen = ::SelectObject(dc, outline);
  HGDIOBJ oldBrush = ::SelectObject(dc, face);
  ::RoundRect(dc, x, y, x + 12, y + 12, 10, 10);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(outline);
  ::DeleteObject(face);

  if (!disabled) {
    // Not turned: this outer part of the ring stays the same in both looks.
    strokes(kShadowDarkStrokes, std::size(kShadowDarkStrokes), kPenShadowDark, false);
    strokes(kLightStrokes, std::size(kLightStrokes), kPenLight, turned);
    strokes(kHighlightStrokes, std::size(kHighlightStrokes), kPenHighlight, turned);
    strokes(kFaceShadowStrokes, std::size(kFaceShadowStrokes), kPenFaceShadow, turned);
    strokes(kShadowStrokes, std::size(kShadowStrokes), kPenShadow, turned);
    pixel({3, 5}, m_Colours[kHighlight], turned);
    pixel({5, 3}, m_Colours[kHighlight], turned);
    // This point lies on the first shadow-dark stroke and replaces one of its pixels, so the
    // single pixels must follow the strokes. Turned, it lands on (9, 9), on the opposite stroke.
    pixel({2, 2}, m_Colours[kFace], turned);
    pixel({3, 3}, m_Colours[kLight], turned);
    pixel({3, 6}, m_Colours[kLight], turned);
    pixel({6, 3}, m_Colours[kLight], turned);
  }
  // The eight points map onto each other when turned, so no turn is needed.
  for (POINT p : kCorners) pixel(p, disabled ? m_Colours[kFaceShadow] : m_Colours[kShadow], false);

  if (m_Checked) {
    // The dot fills 3 to 8 of the 0 to 11 range, with three pixels free on each side.
    const COLORREF dot = disabled ? m_Colours[kShadow] : m_Colours[kDark];
    HPEN pen = ::CreatePen(PS_SOLID, 1, dot);
    HBRUSH brush = ::CreateSolidBrush(dot);
    oldPen = ::SelectObject(dc, pen);
    oldBrush = ::SelectObject(dc, brush);
    ::RoundRect(dc, x + 3, y + 3, x + 9, y + 9, 2, 2);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
  }

  if (m_Pressed) {
    std::copy(std::begin(saved), std::end(saved), std::begin(m_Colours));
    RebuildPens();
  }
}

void CRoundButton::OnSysColorChange() {
  CButton::OnSysColorChange();
  ComputeColours();
  RebuildPens();
}

// The second press of a fast pair arrives as a double click instead of a button-down. Sent on as a
// button-down, it presses the button like the first.
void CRoundButton::OnLButtonDblClk(UINT, CPoint point) {
  SendMessage(WM_LBUTTONDOWN, 0,
              MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// The check state answers the button messages too, so the standard helpers read it.
LRESULT CRoundButton::OnGetCheck(WPARAM, LPARAM) { return m_Checked; }
LRESULT CRoundButton::OnSetCheck(WPARAM check, LPARAM) {
  SetCheck(static_cast<int>(check));
  return 0;
}

BEGIN_MESSAGE_MAP(CRoundButton, CButton)
ON_WM_SYSCOLORCHANGE()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

}  // namespace tolvic
