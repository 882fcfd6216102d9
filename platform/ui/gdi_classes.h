// The class library's drawing objects over the GDI of platform/gfx: CGdiObject with CPen,
// CBrush, CFont and CBitmap (each owns its handle and deletes it), and CDC with CPaintDC,
// CClientDC and CWindowDC. Text is GBK.
#pragma once

#include <functional>

#include "platform/gfx/gdi.h"
#include "platform/ui/cstring.h"
#include "platform/ui/geometry.h"
#include "platform/ui/ui_types.h"

class CWnd;

// Holds at most one handle. Copying is disabled because two objects with the same handle would
// both delete it.
class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // Writing to it directly skips both the release of the old handle and the stock mark; Attach at
  // least refuses when a handle is held.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // On success the object owns the handle and will delete it. FALSE means that nothing was taken:
  // the handle was null or one was already held.
  BOOL Attach(HGDIOBJ object);
  // Leaves the object empty and passes the duty to delete the handle to the caller.
  HGDIOBJ Detach();
  // FALSE when there is nothing to delete, so a second call does no harm.
  BOOL DeleteObject();
  BOOL CreateStockObject(int index);  // stock objects are never deleted
  int GetObject(int size, void* out) const { return ::GetObjectA(m_hObject, size, out); }

 protected:
  bool m_Stock = false;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot report failure; GetSafeHandle is null if the pen could not be made.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  // The handle is only lent: it becomes invalid once this object deletes it or is destroyed.
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit, so that a plain color number is not silently turned into a brush.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  // Answers a shared wrapper that the caller must not delete, or null for a null handle.
  static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTA* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                  BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
  // Size in tenths of a point, as the class library takes it.
  BOOL CreatePointFont(int pointSize, LPCSTR face, class CDC* dc = nullptr);
  int GetLogFont(LOGFONTA* font) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  static CFont* FromHandle(HFONT font);
};

class CDC;

class CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // A bitmap resource of the resource module (see SetBitmapResourceLoader); FALSE when absent.
  BOOL LoadBitmap(UINT id);
  // Zero means failure, for instance when no bitmap is held; GetBitmapDimension relies on that.
  int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
  // The size in pixels, read from the bitmap itself.
  CSize GetBitmapDimension() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  static CBitmap* FromHandle(HBITMAP bitmap);
};

// Works on a handle that is either its own memory DC or lent by someone else; m_OwnsMemoryDc tells
// which, and the destructor acts on it.
class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  operator HDC() const { return m_hDC; }  // NOLINT
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC hdc);
  // Unlike CGdiObject::Attach this takes no ownership: the destructor leaves an attached DC alone.
  BOOL Attach(HDC hdc);
  HDC Detach();

  BOOL CreateCompatibleDC(CDC* dc);
  // Deletes whatever handle is held, an attached one included, so use Detach for a DC that belongs
  // to someone else.
  BOOL DeleteDC();
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number that SaveDC answered, which also undoes any saves made after that one.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Keep the answer and select it back before the pen is deleted, since an object should not be
  // deleted while a DC still uses it. The same holds for the three overloads below.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CGdiObject* SelectStockObject(int index);

  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  // Reads r without a check, so it must not be null; FillRect and FrameRect do accept null and
  // then draw nothing.
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) {
    return ::RoundRect(m_hDC, l, t, r, b, w, h);
  }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  void FillRect(LPCRECT rect, CBrush* brush);
  void FillSolidRect(LPCRECT rect, COLORREF color);
  // Takes a width and a height, whereas the overload above takes edges.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh,
                      UINT key);

  BOOL TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
  }
  // The length counts bytes, not characters: two Chinese characters in GBK are 4.
  BOOL TextOut(int x, int y, LPCSTR text, int length);
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text.GetString(), text.GetLength(), rect, format);
  }
  int DrawText(LPCSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text, length, rect, format);
  }
  CSize GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
  }
  CSize GetTextExtent(LPCSTR text, int length) const;
  BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

 private:
  // Set by CreateCompatibleDC only; Detach and DeleteDC clear it.
  bool m_OwnsMemoryDc = false;
};

// Meant for the length of one WM_PAINT handler: the constructor begins the paint and may send
// WM_ERASEBKGND, and the destructor ends it.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  // Filled by the constructor. If fErase is still TRUE afterwards, no handler has erased the
  // background.
  PAINTSTRUCT m_ps{};

 private:
  // Kept as a handle, so the destructor can end the paint without touching the CWnd object again.
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  // The DC has to be released to the same window it was taken from.
  HWND m_hWnd;
};
using CWindowDC = CClientDC;  // there is no frame: the window DC is the client DC

namespace platform::ui {
// Where CBitmap::LoadBitmap finds bitmap resources: the store a host installs, else LoadBitmapA
// of the resource module (platform/gfx/resource_pictures.h).
using BitmapResourceLoader = std::function<HBITMAP(HINSTANCE module, UINT id)>;
// Replaces the loader for the whole process; the change is made under a lock that
// LoadBitmapResource also takes.
void SetBitmapResourceLoader(BitmapResourceLoader loader);
// The caller owns the result. CBitmap::LoadBitmap deletes it later, so an installed loader must
// answer a handle that nobody else will delete.
HBITMAP LoadBitmapResource(HINSTANCE module, UINT id);
}  // namespace platform::ui
