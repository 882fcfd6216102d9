// Text on a DC: TextOut, DrawText (single line and word-wrapped, aligned, measured), extents,
// metrics and glyph outlines, all through the DC's font (a glyph face). The A forms take GBK.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/text/gbk.h"

using namespace platform::gfx;
using namespace platform::gfx::gdi;

namespace {

// Returns a borrowed pointer that the DC's font keeps alive. A missing DC, font or face all give
// null, so callers need just one check before they fail.
GlyphFace* FaceOf(const std::shared_ptr<DcObject>& dc) {
  return dc && dc->state.font && dc->state.font->face ? dc->state.font->face.get() : nullptr;
}

// A negative length means NUL-terminated. Otherwise length counts bytes, so a two-byte GBK
// character uses up two. Null text becomes an empty string, not an error.
std::u16string FromGbk(LPCSTR text, int length) {
  if (!text || length == 0) return {};
  size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  return platform::text::GbkToUtf16(std::string_view(text, n));
}

std::u16string FromWide(LPCWSTR text, int length) {
  if (!text || length == 0) return {};
  if (length < 0) return std::u16string(text);
  return std::u16string(text, static_cast<size_t>(length));
}

// Beyond 2^28 nothing is on any surface; limiting keeps sums of coordinates in range.
int Limit(LONG v) { return std::clamp<LONG>(v, -(1 << 28), 1 << 28); }

int Width(GlyphFace& face, std::u16string_view s) { return MeasureText(face, s).cx; }

// Draws one run at (x, y), the cell's top-left, with the DC's colours and background mode.
void Run(const Target& t, GlyphFace& face, int x, int y, std::u16string_view s,
         const PixelRect& clip) {
  const DcState& st = t.dc->state;
  // The caller's clip can only narrow the target's own clip, never widen it.
  PixelRect area = clip.Intersect(t.clip);
  if (st.bkMode == OPAQUE) {
    // The cell is filled before the glyphs are drawn so that the ink lands on top. Its size comes
    // from the same measurement the extent calls report.
    TextExtent e = MeasureText(face, s);
    Argb bk = t.mono ? ToMono(st.bkColor) : ToArgb(st.bkColor);
    PixelRect box = PixelRect{x, y, x + e.cx, y + e.cy}.Intersect(area);
    for (int py = box.top; py < box.bottom; ++py) {
      std::fill(t.surface->Row(py) + box.left, t.surface->Row(py) + box.right, bk);
    }
  }
  Argb ink = t.mono ? ToMono(st.textColor) : ToArgb(st.textColor);
  BYTE quality = st.font ? st.font->logFont.lfQuality : 0;
  // Smoothing needs a target that is not mono and a font that asks for one of these two qualities;
  // other fonts are drawn with hard edges.
  bool smooth = !t.mono && (quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY);
  DrawGlyphRun(*t.surface, face, x, y, s, ink, area, smooth);
}

bool IsCjk(char16_t c) { return c >= 0x2E80; }

// Greedy word wrap: breaks after spaces and around CJK characters (each is a word of its
// own); a word wider than the line stays whole on a line of its own.
std::vector<std::u16string> Wrap(GlyphFace& face, const std::u16string& line, int maxWidth) {
  std::vector<std::u16string> words;
  std::u16string cur;
  for (char16_t c : line) {
    if (IsCjk(c)) {
      if (!cur.empty()) words.push_back(cur), cur.clear();
      words.push_back(std::u16string(1, c));
    } else {
      cur.push_back(c);
      // The space stays with the word before it, so "ab cd" splits into "ab " and "cd", and
      // joining the words gives the line back unchanged.
      if (c == u' ') words.push_back(cur), cur.clear();
    }
  }
  if (!cur.empty()) words.push_back(cur);
  std::vector<std::u16string> out;
  std::u16string current;
  auto trimmed = [](std::u16string s) {
    while (!s.empty() && s.back() == u' ') s.pop_back();
    return s;
  };
  for (const std::u16string& w : words) {
    std::u16string candidate = current + w;
    // Widths are compared without trailing spaces, so a space at the edge never forces a break. At
    // 10 pixels a character and maxWidth 50, "ab " plus "cd " measures 50 and fits; adding "ef"
    // makes 80, so "ab cd" is emitted and "ef" starts the next line. The test for an empty current
    // is what lets an overlong word through.
    if (!current.empty() && Width(face, trimmed(candidate)) > maxWidth) {
      out.push_back(trimmed(current));
      current = w;
      while (!current.empty() && current.front() == u' ' && current.size() > 1) current.erase(0, 1);
    } else {
      current = candidate;
    }
  }
  // An empty input still yields one empty line, so blank lines in the text keep their height after
  // wrapping.
  if (!current.empty() || out.empty()) out.push_back(trimmed(current));
  return out;
}

// Drops single ampersands and turns a doubled one into a literal: "&File" gives "File", "A && B"
// gives "A & B". No underline is recorded for the marked letter.
std::u16string StripPrefixes(const std::u16string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&') {
      if (i + 1 < s.size() && s[i + 1] == u'&') {
        out.push_back(u'&');
        ++i;
      }
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

// The DrawText flags built here; DT_TOP and DT_LEFT are zero.
constexpr UINT kBuiltDrawTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK |
                                     DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT |
                                     DT_NOPREFIX;

int DrawTextCore(HDC hdc, std::u16string text, LPRECT rect, UINT format) {
  DRAVO_FIXME_BITS("gfx", format & ~kBuiltDrawTextFlags, "DrawText: flag 0x%X is not built");
  auto dc = FindDc(hdc);
  GlyphFace* face = FaceOf(dc);
  if (!face || !rect) return 0;
  *rect = RECT{Limit(rect->left), Limit(rect->top), Limit(rect->right), Limit(rect->bottom)};
  // Prefixes and tabs are settled before any layout, so the widths measured below are those of the
  // text actually drawn.
  if (!(format & DT_NOPREFIX)) text = StripPrefixes(text);
  if (format & DT_EXPANDTABS) {
    std::u16string spaced;
    for (char16_t c : text) {
      if (c == u'\t')
        spaced.append(8, u' ');
      else
        spaced.push_back(c);
    }
    text = spaced;
  }
  std::vector<std::u16string> lines;
  // Line breaks are removed, not replaced: "a\r\nb" becomes "ab". This branch also skips wrapping,
  // so DT_SINGLELINE overrides DT_WORDBREAK.
  if (format & DT_SINGLELINE) {
    std::u16string one;
    for (char16_t c : text) {
      if (c != u'\r' && c != u'\n') one.push_back(c);
    }
    lines.push_back(one);
  } else {
    std::u16string cur;
    for (char16_t c : text) {
      if (c == u'\r') continue;
      if (c == u'\n') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur.push_back(c);
      }
    }
    // Pushed even when empty, so there is at least one line: empty text is one line high, and
    // "a\n" counts as two.
    lines.push_back(cur);
    if (format & DT_WORDBREAK) {
      std::vector<std::u16string> wrapped;
      for (const auto& l : lines) {
        for (auto& w : Wrap(*face, l, rect->right - rect->left)) wrapped.push_back(std::move(w));
      }
      lines = std::move(wrapped);
    }
  }
  int lineHeight = face->Metrics().height;
  int total = lineHeight * static_cast<int>(lines.size());
  int maxWidth = 0;
  for (const auto& l : lines) maxWidth = std::max(maxWidth, Width(*face, l));
  // Measuring returns before a target is resolved, so nothing is drawn. For a rect at (10, 20)
  // with two 16-pixel lines, the wider being 35, right becomes 45, bottom 52 and the result 32.
  // With DT_WORDBREAK the incoming width has already set the wrapping.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + maxWidth;
    rect->bottom = rect->top + total;
    return total;
  }
  int y = rect->top;
  bool single = (format & DT_SINGLELINE) != 0;
  // With top 10, bottom 50 and a 16-pixel line, y is 10 + (40 - 16) / 2 = 22. DT_BOTTOM is tested
  // afterwards and wins if both are set, giving 34.
  if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  if (single && (format & DT_BOTTOM)) y = rect->bottom - lineHeight;
  Target t = Resolve(hdc);
  // Without a usable target the drawing is skipped, but the height is still returned.
  if (t) {
    PixelRect clip =
        (format & DT_NOCLIP) ? t.clip : PixelRect{rect->left, rect->top, rect->right, rect->bottom};
    for (size_t i = 0; i < lines.size(); ++i) {
      // Each line is aligned by its own width, and DT_CENTER wins over DT_RIGHT. A line wider than
      // the rect gets an x left of it when centred, and the clip trims both ends.
      int w = Width(*face, lines[i]);
      int x = rect->left;
      if (format & DT_CENTER)
        x = rect->left + (rect->right - rect->left - w) / 2;
      else if (format & DT_RIGHT)
        x = rect->right - w;
      Run(t, *face, x, y + lineHeight * static_cast<int>(i), lines[i], clip);
    }
    Finish(t);
  }
  // Here the result runs from the rect's top to the bottom of the text: in the centred example
  // above, 12 + 16 = 28.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top + total;
  return total;
}

BOOL TextOutCore(HDC hdc, int x, int y, const std::u16string& text) {
  Target t = Resolve(hdc);
  GlyphFace* face = FaceOf(t.dc);
  if (!t || !face) return FALSE;
  Run(t, *face, Limit(x), Limit(y), text, t.clip);
  Finish(t);
  return TRUE;
}

// Needs just a DC with a font, not a target to draw on.
BOOL ExtentCore(HDC hdc, const std::u16string& text, LPSIZE size) {
  GlyphFace* face = FaceOf(FindDc(hdc));
  if (!face || !size) return FALSE;
  TextExtent e = MeasureText(*face, text);
  *size = SIZE{e.cx, e.cy};
  return TRUE;
}

}  // namespace

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  // Rejected here because FromGbk would take a negative length to mean NUL-terminated, which only
  // the DrawText calls accept.
  if (length < 0) return FALSE;
  return TextOutCore(hdc, x, y, FromGbk(text, length));
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
  if (length < 0) return FALSE;
  return TextOutCore(hdc, x, y, FromWide(text, length));
}

int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
  return DrawTextCore(hdc, FromGbk(text, length), rect, format);
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
  return DrawTextCore(hdc, FromWide(text, length), rect, format);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE size) {
  if (length < 0) return FALSE;
  return ExtentCore(hdc, FromGbk(text, length), size);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size) {
  if (length < 0) return FALSE;
  return ExtentCore(hdc, FromWide(text, length), size);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* tm) {
  auto dc = FindDc(hdc);
  GlyphFace* face = FaceOf(dc);
  if (!face || !tm) return FALSE;
  const FontMetrics& m = face->Metrics();
  *tm = TEXTMETRICA{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmAveCharWidth = m.averageCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = dc->state.font->logFont.lfWeight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = dc->state.font->logFont.lfItalic;
  tm->tmCharSet = GB2312_CHARSET;
  return TRUE;
}

DWORD GetGlyphOutlineW(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size,
                       LPVOID buffer, const MAT2*) {
  GlyphFace* face = FaceOf(FindDc(hdc));
  if (!face) return GDI_ERROR;
  return GlyphOutline(*face, ch, format, metrics, size, buffer);
}
