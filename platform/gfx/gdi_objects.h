// Inside the GDI stand-in: the object table and the device-context state. Not for clients.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/gfx/gdi.h"
#include "platform/gfx/glyph_face.h"
#include "platform/gfx/surface.h"

namespace platform::gfx::gdi {

enum class Kind { Dc, Bitmap, Brush, Pen, Font };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  HGDIOBJ handle = nullptr;
};

struct BitmapObject : Object {
  BitmapObject() : Object(Kind::Bitmap) {}
  Surface pixels;  // mono bitmaps hold only black and white
  bool mono = false;
  HDC selectedIn = nullptr;  // a bitmap is in at most one DC
  // DIB sections: the caller's view of the pixels, kept in step with `pixels`.
  std::vector<uint8_t> dibBits;
  int dibBpp = 0;
  int dibStride = 0;
  bool dibTopDown = false;
};

struct BrushObject : Object {
  BrushObject() : Object(Kind::Brush) {}
  bool hollow = false;
  COLORREF color = 0;
};

struct PenObject : Object {
  PenObject() : Object(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct FontObject : Object {
  FontObject() : Object(Kind::Font) {}
  LOGFONTW logFont{};
  std::shared_ptr<GlyphFace> face;
};

enum class DcKind { Memory, Window, Screen, Info };

struct DcState {
  std::shared_ptr<BitmapObject> bitmap;  // memory DCs
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  POINT position{0, 0};
};

struct DcObject : Object {
  DcObject() : Object(Kind::Dc) {}
  DcKind dcKind = DcKind::Memory;
  HWND hwnd = nullptr;
  std::shared_ptr<Surface> surface;  // window and screen DCs
  PixelRect clip;                    // window DCs: client area or the paint rectangle
  DcState state;
  std::vector<DcState> saved;
};

// The table. Lookups give null for stale, foreign or wrong-kind handles.
std::mutex& TableMutex();
HGDIOBJ Register(std::shared_ptr<Object> object);
std::shared_ptr<Object> Find(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> FindAs(HGDIOBJ handle, Kind kind) {
  auto o = Find(handle);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline std::shared_ptr<DcObject> FindDc(HDC hdc) { return FindAs<DcObject>(hdc, Kind::Dc); }
void Unregister(HGDIOBJ handle);

std::shared_ptr<PenObject> StockPen(int index);
std::shared_ptr<BrushObject> StockBrush(int index);
std::shared_ptr<FontObject> StockFont();
std::shared_ptr<FontObject> MakeFont(const LOGFONTW& lf);

// What a drawing call draws on.
struct Target {
  std::shared_ptr<DcObject> dc;
  Surface* surface = nullptr;
  PixelRect clip;
  bool mono = false;
  BitmapObject* dib = nullptr;
  explicit operator bool() const { return surface != nullptr; }
};
// Null target for an unknown DC or an information context.
Target Resolve(HDC hdc);
// After drawing into a DIB section, its caller-visible bits are brought up to date.
void Finish(const Target& t);

// DIB sections: the caller may write the bits directly; read them back before use.
void ImportDibBits(BitmapObject& bitmap);
void ExportDibBits(BitmapObject& bitmap);

constexpr Argb ToArgb(COLORREF c) {
  return 0xFF000000u | (static_cast<Argb>(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(Argb c) {
  return (c >> 16 & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
}
// A pen or brush colour drawn into a monochrome bitmap: the nearer of black and white.
constexpr Argb ToMono(COLORREF c) {
  uint32_t lum = (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
  return lum >= 128 ? 0xFFFFFFFF : 0xFF000000;
}

}  // namespace platform::gfx::gdi
