// The GDI object table, stock objects, object creation and selection, system colours.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/diag/diag.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/text/gbk.h"

namespace platform::gfx::gdi {
namespace {

// The map's shared_ptr is what keeps an unselected object alive, while a DC's state holds further
// references of its own. The mutex guards both the map and the counter.
struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
  // Ids start at 0x10000 and grow by 4, so a real handle stays clear of the values 1 to 31 that
  // BrushFrom reads as a system colour index + 1. Ids are not handed out again after Unregister,
  // so a stale handle finds nothing instead of a newer object.
  uintptr_t next = 0x10000;
};

Table& TheTable() {
  static Table t;
  return t;
}

// The stock flag is set before Register, so by the time the handle can be looked up DeleteObject
// already treats the object as permanent.
template <typename T, typename Make>
std::shared_ptr<T> Stock(Make make) {
  std::shared_ptr<T> o = make();
  o->stock = true;
  Register(o);
  return o;
}

std::shared_ptr<BrushObject> SolidBrush(COLORREF c) {
  auto b = std::make_shared<BrushObject>();
  // The top byte is dropped here and in SetSysColors alike; GetSysColorBrush relies on that when
  // it compares the two values.
  b->color = c & 0xFFFFFF;
  return b;
}

std::shared_ptr<PenObject> Pen(int style, int width, COLORREF c) {
  auto p = std::make_shared<PenObject>();
  p->style = style;
  // Width 0 becomes a one-pixel pen. The upper limit also bounds DrawShape, which probes up to the
  // pen's width in four directions for each pixel it visits.
  p->width = std::clamp(width, 1, 64);
  p->color = c & 0xFFFFFF;
  return p;
}

// The structure starts zeroed, which supplies the terminator after the copied face name. The
// height goes in with its sign, 16 for the system font and -12 for the GUI font.
LOGFONTW StockLogFont(LONG height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  std::u16string face = u"宋体";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return lf;
}

// The classic Windows scheme.
std::array<COLORREF, 31>& SysColors() {
  // Position is the COLOR_ index, 0 to 30. The array is returned by reference because SetSysColors
  // writes into it, and the same count of 31 is used by GetSysColorBrush and BrushFrom.
  static std::array<COLORREF, 31> colors = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
      RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
      RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240),
      RGB(192, 192, 192), RGB(49, 106, 197),  RGB(236, 233, 216)};
  return colors;
}

}  // namespace

// Callers use this to guard a bitmap's selectedIn. The mutex is not recursive, so Find, Register
// and Unregister must not be called while it is held.
std::mutex& TableMutex() { return TheTable().mutex; }

// Gives the object its handle and stores the table's reference. The handle is written through the
// pointer before the move empties it, and within the lock. The first object gets 0x10000, the next
// 0x10004.
HGDIOBJ Register(std::shared_ptr<Object> object) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  uintptr_t id = t.next;
  t.next += 4;
  object->handle = reinterpret_cast<HGDIOBJ>(id);
  t.objects[id] = std::move(object);
  return reinterpret_cast<HGDIOBJ>(id);
}

// The shared_ptr is copied under the lock, so the caller's object outlives an Unregister that
// happens right afterwards.
std::shared_ptr<Object> Find(HGDIOBJ handle) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

// Drops the table's reference only; an unknown handle is a no-op. If that was the last reference
// the object is destroyed while the mutex is held, so an Object destructor must not come back to
// the table.
void Unregister(HGDIOBJ handle) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.objects.erase(reinterpret_cast<uintptr_t>(handle));
}

// Each pen is made and registered once, on the first call, so repeated calls give the same handle
// and callers may compare handles. An index that is neither white nor null falls back to black.
std::shared_ptr<PenObject> StockPen(int index) {
  static auto white = Stock<PenObject>([] { return Pen(PS_SOLID, 1, RGB(255, 255, 255)); });
  static auto black = Stock<PenObject>([] { return Pen(PS_SOLID, 1, 0); });
  static auto none = Stock<PenObject>([] { return Pen(PS_NULL, 1, 0); });
  return index == WHITE_PEN ? white : index == NULL_PEN ? none : black;
}

std::shared_ptr<BrushObject> StockBrush(int index) {
  // Slots follow the stock numbers from WHITE_BRUSH (0) to NULL_BRUSH (5), which lets
  // GetStockObject pass its index straight through.
  static std::array<std::shared_ptr<BrushObject>, 6> brushes = [] {
    std::array<std::shared_ptr<BrushObject>, 6> b;
    COLORREF colors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                          RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = 0; i < 5; ++i) b[i] = Stock<BrushObject>([&] { return SolidBrush(colors[i]); });
    // The null brush is marked by its flag, not by a colour: the fills test hollow before they
    // paint.
    b[5] = Stock<BrushObject>([] {
      auto h = std::make_shared<BrushObject>();
      h->hollow = true;
      return h;
    });
    return b;
  }();
  // An index out of range goes to the nearest end: -3 gives white, 9 gives the null brush.
  return brushes[static_cast<size_t>(std::clamp(index, 0, 5))];
}

// Keeps the request as given in logFont and opens the glyph face from a translated copy, so a
// weight of 0 stays 0 in logFont while the face is opened with FW_NORMAL.
std::shared_ptr<FontObject> MakeFont(const LOGFONTW& lf) {
  auto f = std::make_shared<FontObject>();
  f->logFont = lf;
  // The name may fill the whole array without a terminator; without this the string built on the
  // next line could read past its end.
  f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  std::u16string face(f->logFont.lfFaceName);
  FontRequest request;
  request.face = platform::text::Utf16ToUtf8(face);
  request.height = lf.lfHeight;
  request.weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  request.italic = lf.lfItalic != 0;
  f->face = OpenGlyphFace(request);
  return f;
}

std::shared_ptr<FontObject> StockFont() {
  static auto font = Stock<FontObject>([] { return MakeFont(StockLogFont(16)); });
  return font;
}

namespace {
// The negative height follows the LOGFONT convention of asking for a character height, where the
// positive one of StockFont asks for a cell height.
std::shared_ptr<FontObject> GuiFont() {
  static auto font = Stock<FontObject>([] { return MakeFont(StockLogFont(-12)); });
  return font;
}
}  // namespace

// Copies the caller-visible bits of a DIB section into the surface; other bitmaps have dibBpp 0
// and are left alone. Resolve runs it before drawing, because the caller may have written through
// the bits pointer since the last call.
void ImportDibBits(BitmapObject& b) {
  if (b.dibBpp == 0) return;
  for (int row = 0; row < b.pixels.Height(); ++row) {
    // Memory rows of a bottom-up picture run from the lowest line upwards: with height 2, memory
    // row 0 is surface row 1.
    int y = b.dibTopDown ? row : b.pixels.Height() - 1 - row;
    const uint8_t* in = b.dibBits.data() + static_cast<size_t>(row) * b.dibStride;
    Argb* out = b.pixels.Row(y);
    for (int x = 0; x < b.pixels.Width(); ++x) {
      if (b.dibBpp == 16) {
        uint32_t p = in[2 * x] | (in[2 * x + 1] << 8);
        uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, bl = p & 31;
        // Five bits are widened by repeating their top bits below, so the full range is reached:
        // 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
        out[x] = MakeArgb(255, (r << 3) | (r >> 2), (g << 3) | (g >> 2), (bl << 3) | (bl >> 2));
      } else {
        size_t step = b.dibBpp / 8;
        const uint8_t* p = in + step * x;
        // Bytes lie blue, green, red. The fourth byte of a 32-bit pixel is ignored and the surface
        // pixel is made opaque.
        out[x] = MakeArgb(255, p[2], p[1], p[0]);
      }
    }
  }
}

// The reverse of ImportDibBits, with the same row order. In 16 bits each channel loses its low
// three bits, 200 becoming 25; a value that came from the import gives back the same five bits, so
// pixels nobody drew on keep their colour.
void ExportDibBits(BitmapObject& b) {
  if (b.dibBpp == 0) return;
  for (int row = 0; row < b.pixels.Height(); ++row) {
    int y = b.dibTopDown ? row : b.pixels.Height() - 1 - row;
    uint8_t* out = b.dibBits.data() + static_cast<size_t>(row) * b.dibStride;
    const Argb* in = b.pixels.Row(y);
    for (int x = 0; x < b.pixels.Width(); ++x) {
      if (b.dibBpp == 16) {
        uint32_t p =
            ((RedOf(in[x]) >> 3) << 10) | ((GreenOf(in[x]) >> 3) << 5) | (BlueOf(in[x]) >> 3);
        out[2 * x] = static_cast<uint8_t>(p);
        out[2 * x + 1] = static_cast<uint8_t>(p >> 8);
      } else {
        size_t step = b.dibBpp / 8;
        uint8_t* p = out + step * x;
        p[0] = static_cast<uint8_t>(BlueOf(in[x]));
        p[1] = static_cast<uint8_t>(GreenOf(in[x]));
        p[2] = static_cast<uint8_t>(RedOf(in[x]));
        // The unused byte of a 32-bit pixel is written as 0, whatever the caller had stored there.
        if (step == 4) p[3] = 0;
      }
    }
  }
}

// Turns a DC into something to draw on. The surface pointer is borrowed; the target's dc reference
// holds the bitmap or surface behind it as long as the DC's selection is not changed meanwhile.
Target Resolve(HDC hdc) {
  Target t;
  auto dc = FindDc(hdc);
  if (!dc || dc->dcKind == DcKind::Info) return t;
  // Set before the surface is known, so a DC without one still comes back in the target even
  // though the target tests false.
  t.dc = dc;
  if (dc->dcKind == DcKind::Memory) {
    BitmapObject* b = dc->state.bitmap.get();
    if (!b) return t;
    t.surface = &b->pixels;
    t.clip = b->pixels.Bounds();
    t.mono = b->mono;
    if (b->dibBpp != 0) {
      t.dib = b;
      ImportDibBits(*b);
    }
  } else {
    if (!dc->surface) return t;
    t.surface = dc->surface.get();
    // The clip is cut down to the surface, since drawing code checks only the clip before it
    // indexes a row.
    t.clip = dc->clip.Intersect(dc->surface->Bounds());
  }
  return t;
}

// Must follow any drawing on a resolved target, or the caller of a DIB section would not see the
// change in its bits.
void Finish(const Target& t) {
  if (t.dib) ExportDibBits(*t.dib);
}

}  // namespace platform::gfx::gdi

using namespace platform::gfx;
using namespace platform::gfx::gdi;

HGDIOBJ GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
      return StockBrush(index)->handle;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      return StockPen(index)->handle;
    case SYSTEM_FONT:
      return StockFont()->handle;
    case DEFAULT_GUI_FONT:
      return GuiFont()->handle;
    default:
      DRAVO_FIXME("gfx", index, "GetStockObject: object %d is not built", index);
      return nullptr;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(Register(SolidBrush(color))); }

// The cached brush is checked against the current colour on each call. After SetSysColors changes
// an entry, the next call unregisters the old brush and makes a new one, so the earlier handle
// goes stale while a DC that selected it still keeps the object.
HBRUSH GetSysColorBrush(int index) {
  // One shared brush per index; like the system's, it is not to be deleted.
  static std::mutex mutex;
  static std::array<std::shared_ptr<BrushObject>, 31> brushes;
  if (index < 0 || index >= 31) return nullptr;
  std::lock_guard lock(mutex);
  auto& b = brushes[static_cast<size_t>(index)];
  if (!b || b->color != GetSysColor(index)) {
    if (b) Unregister(b->handle);
    b = Stock<BrushObject>([&] { return SolidBrush(GetSysColor(index)); });
  }
  return static_cast<HBRUSH>(b->handle);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  return static_cast<HPEN>(Register(Pen(style, width, color)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  return static_cast<HFONT>(Register(MakeFont(*font)));
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  LOGFONTW w{};
  // LOGFONTA and LOGFONTW have the same layout up to the face name, so everything before it can be
  // copied as a block.
  std::memcpy(&w, font, offsetof(LOGFONTA, lfFaceName));
  // The length is bounded by the array because the name need not be terminated.
  std::string name(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
  std::u16string face = platform::text::GbkToUtf16(name);
  // At most 31 units are kept, so the last element of the zeroed array remains as terminator.
  face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), w.lfFaceName);
  return CreateFontIndirectW(&w);
}

namespace {
template <typename LogFont, typename Char>
LogFont FillLogFont(int height, int width, int escapement, int orientation, int weight,
                    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                    DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitch,
                    const Char* face) {
  LogFont lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Compared with 0 before narrowing: a plain cast to BYTE would turn a true value such as 0x100
  // into 0.
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
  // A null face leaves the name empty. At most 31 characters are copied into the zeroed array,
  // which keeps it terminated.
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}
}  // namespace

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf = FillLogFont<LOGFONTA>(height, width, escapement, orientation, weight, italic,
                                      underline, strikeOut, charSet, outPrecision, clipPrecision,
                                      quality, pitchAndFamily, face);
  return CreateFontIndirectA(&lf);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf = FillLogFont<LOGFONTW>(height, width, escapement, orientation, weight, italic,
                                      underline, strikeOut, charSet, outPrecision, clipPrecision,
                                      quality, pitchAndFamily, face);
  return CreateFontIndirectW(&lf);
}

namespace {
// Gives null for a side of zero or less and for a size the surface refuses. The result is not
// registered yet, so callers finish filling it in before it gets a handle.
std::shared_ptr<BitmapObject> NewBitmap(int width, int height, bool mono) {
  if (width <= 0 || height <= 0 || !Surface::SizeAllowed(width, height)) return nullptr;
  auto b = std::make_shared<BitmapObject>();
  // New bitmaps start black, as the system's do.
  b->pixels = Surface(width, height, 0xFF000000);
  b->mono = mono;
  return b;
}
}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24)) {
    return nullptr;
  }
  auto b = NewBitmap(width, height, bitsPerPixel == 1);
  if (!b) return nullptr;
  if (bits) {
    // Rows of the initial bits are padded to 16-bit words.
    auto* in = static_cast<const uint8_t*>(bits);
    // At 1 bit a width of 10 gives (10 + 15) / 16 * 2 = 2 bytes; at 24 bits a width of 3 gives (72
    // + 15) / 16 * 2 = 10.
    size_t stride = ((static_cast<size_t>(width) * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = in + stride * static_cast<size_t>(y);
      for (int x = 0; x < width; ++x) {
        Argb c;
        if (bitsPerPixel == 1) {
          // The highest bit is the leftmost pixel: x = 10 is read from byte 1, shifted right by 5.
          c = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFFFFFFFF : 0xFF000000;
        } else {
          const uint8_t* p = row + static_cast<size_t>(x) * (bitsPerPixel / 8);
          c = MakeArgb(255, p[2], p[1], p[0]);
        }
        b->pixels.Set(x, y, c);
      }
    }
  }
  return static_cast<HBITMAP>(Register(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  // As on the system: a memory DC still holding its initial one-pixel monochrome bitmap
  // makes monochrome bitmaps; a zero size gives a 1 x 1 monochrome bitmap.
  bool mono = dc->dcKind == DcKind::Memory && dc->state.bitmap && dc->state.bitmap->mono;
  // Tested before NewBitmap, which turns down a zero side. If neither side is zero, a negative one
  // goes on and yields null.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  auto b = NewBitmap(width, height, mono);
  return b ? static_cast<HBITMAP>(Register(b)) : nullptr;
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) {
  return CreateCompatibleBitmap(hdc, width, height);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  // Cleared first, so every failure below leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int bpp = h.biBitCount;
  if (h.biCompression != BI_RGB || (bpp != 16 && bpp != 24 && bpp != 32)) return nullptr;
  // A negative height means top-down. It is negated in 64 bits because the most negative 32-bit
  // value has no positive counterpart.
  int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
  if (h.biWidth <= 0 || height <= 0 || !Surface::SizeAllowed(h.biWidth, height)) return nullptr;
  auto b = NewBitmap(h.biWidth, static_cast<int>(height), false);
  if (!b) return nullptr;
  b->dibBpp = bpp;
  b->dibTopDown = h.biHeight < 0;
  // DIB rows are padded to 32 bits, unlike those of CreateBitmap: 3 pixels of 24 bits take (72 +
  // 31) / 32 * 4 = 12 bytes.
  b->dibStride = ((h.biWidth * bpp + 31) / 32) * 4;
  b->dibBits.assign(static_cast<size_t>(b->dibStride) * static_cast<size_t>(height), 0);
  // The caller keeps this pointer for the bitmap's lifetime, so dibBits must not be resized after
  // this.
  if (bits) *bits = b->dibBits.data();
  return static_cast<HBITMAP>(Register(b));
}

// Answers for bitmaps only. A null buffer asks for the size needed, and a buffer smaller than
// BITMAP gets nothing.
int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
  auto b = FindAs<BitmapObject>(object, Kind::Bitmap);
  if (!b) return 0;
  if (!out) return sizeof(BITMAP);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP bm{};
  bm.bmWidth = b->pixels.Width();
  bm.bmHeight = b->pixels.Height();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(b->mono ? 1 : b->dibBpp ? b->dibBpp : 32);
  // Only DIB rows report their real stride; for other bitmaps the figure is the 16-bit padded one:
  // a monochrome row 2 pixels wide counts 2 bytes.
  bm.bmWidthBytes = b->dibBpp ? b->dibStride : ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
  bm.bmBits = b->dibBpp ? b->dibBits.data() : nullptr;
  std::memcpy(out, &bm, sizeof bm);
  return sizeof(BITMAP);
}

// Puts the object into the DC's state, which shares ownership, and returns the handle it replaced
// so that the caller can put it back. Null means that nothing was changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  auto dc = FindDc(hdc);
  auto o = Find(object);
  if (!dc || !o) return nullptr;
  DcState& s = dc->state;
  switch (o->kind) {
    case Kind::Pen: {
      HGDIOBJ old = s.pen->handle;
      s.pen = std::static_pointer_cast<PenObject>(o);
      return old;
    }
    case Kind::Brush: {
      HGDIOBJ old = s.brush->handle;
      s.brush = std::static_pointer_cast<BrushObject>(o);
      return old;
    }
    case Kind::Font: {
      HGDIOBJ old = s.font->handle;
      s.font = std::static_pointer_cast<FontObject>(o);
      return old;
    }
    case Kind::Bitmap: {
      auto b = std::static_pointer_cast<BitmapObject>(o);
      if (dc->dcKind != DcKind::Memory) return nullptr;
      // Taken only after both lookups, which lock the same mutex themselves. It makes the check
      // and the change of selectedIn one step.
      std::lock_guard lock(TableMutex());
      if (b->selectedIn && b->selectedIn != hdc) return nullptr;  // already in another DC
      HGDIOBJ old = s.bitmap ? s.bitmap->handle : nullptr;
      // Selecting the bitmap that is already there must not clear its mark, hence the comparison.
      if (s.bitmap && s.bitmap != b) s.bitmap->selectedIn = nullptr;
      s.bitmap = b;
      b->selectedIn = hdc;
      return old;
    }
    case Kind::Dc:
      return nullptr;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->state.pen->handle;
    case OBJ_BRUSH:
      return dc->state.brush->handle;
    case OBJ_FONT:
      return dc->state.font->handle;
    case OBJ_BITMAP:
      return dc->state.bitmap ? dc->state.bitmap->handle : nullptr;
    default:
      DRAVO_FIXME("gfx", type, "GetCurrentObject: type %u is not built", type);
      return nullptr;
  }
}

// A DC is refused here, and a stock object reports success without being removed.
BOOL DeleteObject(HGDIOBJ object) {
  auto o = Find(object);
  if (!o || o->kind == Kind::Dc) return FALSE;
  if (o->stock) return TRUE;
  if (o->kind == Kind::Bitmap) {
    // The lock ends with this block because Unregister takes it again.
    std::lock_guard lock(TableMutex());
    // A bitmap still selected into a DC is not deleted (the system refuses too).
    if (static_cast<BitmapObject&>(*o).selectedIn) return FALSE;
  }
  // A pen, brush or font still selected stays alive in its DC until replaced.
  Unregister(object);
  return TRUE;
}

DWORD GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(SysColors().size())) return 0;
  return SysColors()[static_cast<size_t>(index)];
}

// Entries with an index out of range are skipped and the call still succeeds. The mask matters to
// GetSysColorBrush: with extra high bits stored, its comparison would fail each time and remake
// the brush.
BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors) {
  if (count < 0 || (count > 0 && (!indices || !colors))) return FALSE;
  for (int i = 0; i < count; ++i) {
    if (indices[i] >= 0 && indices[i] < static_cast<int>(SysColors().size())) {
      SysColors()[static_cast<size_t>(indices[i])] = colors[i] & 0xFFFFFF;
    }
  }
  return TRUE;
}

namespace platform::gfx {

HBITMAP CreateBitmapFromSurface(const Surface& picture) {
  if (picture.Empty()) return nullptr;
  auto b = std::make_shared<BitmapObject>();
  b->pixels = picture;
  for (int y = 0; y < b->pixels.Height(); ++y) {
    Argb* row = b->pixels.Row(y);
    // Bitmaps are opaque, so the picture's alpha is overwritten and its colour bytes are kept as
    // they are.
    for (int x = 0; x < b->pixels.Width(); ++x) row[x] |= 0xFF000000;
  }
  return static_cast<HBITMAP>(Register(b));
}

// The pointer stays valid after the local reference goes because the table still holds the bitmap;
// it ends with the bitmap's deletion. A DIB's bits are read in first so that direct writes show.
Surface* BitmapSurface(HBITMAP bitmap) {
  auto b = FindAs<BitmapObject>(bitmap, Kind::Bitmap);
  if (!b) return nullptr;
  ImportDibBits(*b);
  return &b->pixels;
}

Surface* DcSurface(HDC hdc) { return Resolve(hdc).surface; }

}  // namespace platform::gfx
