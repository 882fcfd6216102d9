/*
 * Wraps the C drawing calls in objects that hold a pen, brush, font, bitmap or device context
 * handle. The create methods of the drawing objects first release the handle held, then store the
 * new one; a failure leaves the object empty and answers FALSE. Device contexts end in different
 * ways: a memory DC is deleted, a paint DC is ended and a client DC is released. Selecting an
 * object answers the previous one as a shared temporary wrapper. Bitmap resources come through a
 * replaceable loader.
 */
#include "platform/ui/gdi_classes.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/resource_pictures.h"
#include "platform/ui/paint_bridge.h"
#include "platform/ui/wnd.h"

namespace {

// Temporary wrappers for handles that no object owns (FromHandle), one per handle,
// dropped with the process. Handles are not reused by the drawing service.
template <typename T, typename H>
T* TemporaryFor(H handle) {
  if (!handle) return nullptr;
  static std::mutex lock;
  // Each wrapper class has its own lock and map. The wrappers are never deleted, because
  // ~CGdiObject would delete a handle that they do not own.
  static auto* map = new std::unordered_map<H, T*>;
  std::lock_guard<std::mutex> guard(lock);
  // A new handle gets a null slot, filled in place through the reference; asking again for the
  // same handle answers the same wrapper.
  auto& slot = (*map)[handle];
  if (!slot) {
    slot = new T;
    // Decided at compile time, since CDC has no m_hObject and the other classes have no m_hDC.
    if constexpr (std::is_same_v<T, CDC>)
      slot->m_hDC = handle;
    else
      slot->m_hObject = handle;
  }
  return slot;
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // An object that already holds a handle refuses a second one, as overwriting the first would
  // leak it.
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  // Cleared so that a handle attached later is deleted normally instead of being taken for a stock
  // object.
  m_Stock = false;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // A stock handle belongs to the system, so it is only forgotten, and that counts as success.
  BOOL ok = m_Stock ? TRUE : ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  m_Stock = false;
  return ok;
}

BOOL CGdiObject::CreateStockObject(int index) {
  // Must come before m_Stock is set, or an ordinary handle still held would pass for stock and
  // never be deleted.
  DeleteObject();
  m_hObject = ::GetStockObject(index);
  m_Stock = true;
  return m_hObject != nullptr;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  DeleteObject();
  m_hObject = ::CreatePen(style, width, color);
  return m_hObject != nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  DeleteObject();
  m_hObject = ::CreateSolidBrush(color);
  return m_hObject != nullptr;
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return TemporaryFor<CBrush>(brush); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) {
  // Runs before the null check, so a call without a font description also leaves the object empty.
  DeleteObject();
  if (!font) return FALSE;
  m_hObject = ::CreateFontIndirectA(font);
  return m_hObject != nullptr;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  DeleteObject();
  m_hObject =
      ::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face);
  return m_hObject != nullptr;
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC*) {
  LOGFONTA lf{};
  // Converts tenths of a point to pixels at a fixed 96 dots per inch, whatever DC is passed;
  // adding 360, half of 720, rounds to nearest. A size of 100 gives (9600 + 360) / 720 = 13. The
  // minus sign asks for character height rather than cell height.
  lf.lfHeight = -((pointSize * 96 + 360) / 720);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 bytes into the zeroed struct, so a long name is cut and still
  // ends in NUL.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTA* font) const { return GetObject(sizeof(LOGFONTA), font); }
CFont* CFont::FromHandle(HFONT font) { return TemporaryFor<CFont>(font); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  DeleteObject();
  m_hObject = ::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height);
  return m_hObject != nullptr;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
  DeleteObject();
  m_hObject = ::CreateBitmap(width, height, planes, bitsPerPixel, bits);
  return m_hObject != nullptr;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  DeleteObject();
  m_hObject = platform::ui::LoadBitmapResource(AfxGetResourceHandle(), id);
  return m_hObject != nullptr;
}

CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm{};
  if (!GetBitmap(&bm)) return CSize();
  return CSize(bm.bmWidth, bm.bmHeight);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TemporaryFor<CBitmap>(bitmap); }

CDC::~CDC() {
  // Only a DC made by CreateCompatibleDC is deleted here; attached and wrapped handles are left to
  // their owners.
  if (m_OwnsMemoryDc) DeleteDC();
}

CDC* CDC::FromHandle(HDC hdc) { return TemporaryFor<CDC>(hdc); }

BOOL CDC::Attach(HDC hdc) {
  if (m_hDC || !hdc) return FALSE;
  m_hDC = hdc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = nullptr;
  m_OwnsMemoryDc = false;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  // Unlike the drawing objects, a DC does not replace the handle it holds; call DeleteDC or Detach
  // first.
  if (m_hDC) return FALSE;
  m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
  m_OwnsMemoryDc = m_hDC != nullptr;
  return m_hDC != nullptr;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  BOOL ok = ::DeleteDC(m_hDC);
  m_hDC = nullptr;
  m_OwnsMemoryDc = false;
  return ok;
}

namespace {
// Selects `object` and answers a wrapper of what was selected before.
template <typename T>
T* SelectAs(HDC dc, T* object) {
  if (!object) return nullptr;
  HGDIOBJ old = ::SelectObject(dc, object->m_hObject);
  // The result carries the old handle but is not the caller's own object: after pen A and then pen
  // B, it is a wrapper of A's handle, not &A. Selecting it back works because only the handle is
  // used.
  return old ? TemporaryFor<T>(old) : nullptr;
}
}  // namespace

CPen* CDC::SelectObject(CPen* pen) { return SelectAs(m_hDC, pen); }
CBrush* CDC::SelectObject(CBrush* brush) { return SelectAs(m_hDC, brush); }
CFont* CDC::SelectObject(CFont* font) { return SelectAs(m_hDC, font); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) { return SelectAs(m_hDC, bitmap); }

CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ old = ::SelectObject(m_hDC, ::GetStockObject(index));
  // The wrapper has the base type, as the index does not tell at compile time what kind of object
  // was replaced.
  return old ? TemporaryFor<CGdiObject>(old) : nullptr;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (rect && brush) ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (!rect) return;
  HBRUSH b = ::CreateSolidBrush(color);
  ::FillRect(m_hDC, rect, b);
  ::DeleteObject(b);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // The right and bottom edges are exclusive: x 10 with cx 5 covers pixels 10 to 14.
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (rect && brush) ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  int x = rect->left, y = rect->top, cx = rect->right - rect->left, cy = rect->bottom - rect->top;
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh,
                     DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh,
                         UINT key) {
  return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, key);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int length) {
  if (!text) return FALSE;
  return ::TextOutA(m_hDC, x, y, text, length);
}

CSize CDC::GetTextExtent(LPCSTR text, int length) const {
  // Stays zero when the text is null, so the extent is then 0 by 0.
  SIZE s{0, 0};
  if (text) ::GetTextExtentPoint32A(m_hDC, text, length, &s);
  return CSize(s);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
  // Has to follow BeginPaint, which fills in rcPaint, and come before the erase, which draws on
  // the same area.
  platform::ui::ClearSeeThrough(m_hWnd, m_hDC, m_ps.rcPaint);
  // As on the original platform, a paint that has to erase sends WM_ERASEBKGND first.
  if (m_hDC && m_ps.fErase) {
    // A nonzero answer means that the handler erased the background. With zero, fErase stays TRUE,
    // so the painting code can see that the erase is still to be done.
    m_ps.fErase =
        ::SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0) ? FALSE : TRUE;
  }
}

CPaintDC::~CPaintDC() {
  if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
  // Cleared because ~CDC runs next and must not find a handle that has already been given back.
  m_hDC = nullptr;
}

// A window's DC as an object that lives until ReleaseDC.
CDC* CWnd::GetDC() {
  HDC hdc = ::GetDC(m_hWnd);
  if (!hdc) return nullptr;
  auto* dc = new CDC;
  dc->m_hDC = hdc;
  return dc;
}

// Takes only a DC from GetDC of this same window: the wrapper is deleted here, so a CClientDC on
// the stack must not be passed.
int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  int r = ::ReleaseDC(m_hWnd, dc->m_hDC);
  dc->m_hDC = nullptr;
  delete dc;
  return r;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}

namespace platform::ui {
namespace {
std::mutex g_LoaderLock;
BitmapResourceLoader g_Loader;
}  // namespace

void SetBitmapResourceLoader(BitmapResourceLoader loader) {
  std::lock_guard<std::mutex> guard(g_LoaderLock);
  // An empty loader brings back the default, LoadBitmapA.
  g_Loader = std::move(loader);
}

HBITMAP LoadBitmapResource(HINSTANCE module, UINT id) {
  BitmapResourceLoader loader;
  {
    std::lock_guard<std::mutex> guard(g_LoaderLock);
    // Copied under the lock but called outside it, so a loader that itself loads a bitmap or
    // installs another loader does not deadlock.
    loader = g_Loader;
  }
  // Without a store of the host's own, bitmaps come from the module's resource folder.
  return loader ? loader(module, id) : ::LoadBitmapA(module, MAKEINTRESOURCEA(id));
}

}  // namespace platform::ui
