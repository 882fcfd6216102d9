/*
 * Draws a push button from a BMP strip and turns mouse input into a WM_COMMAND for the parent.
 * LoadButton reads the strip, derives the cell size and makes the window. The mouse and enable
 * handlers then keep the hover and pressed flags and invalidate the window, and OnPaint asks
 * GetLook which cell those flags select. Drawing and hit tests share the same cell size.
 */
#include "hosts/hall/host/zid_normal_button.h"

#include <cstdio>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/files/file_api.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"
#include "platform/ui/control_consts.h"
#include "platform/ui/gdi_classes.h"

namespace ZID {

BEGIN_MESSAGE_MAP(ZIDNormalButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {
constexpr size_t kMaxBitmapBytes = 4u << 20;

bool ReadPicture(const char* name, platform::gfx::Surface& out, std::string& why) {
  std::FILE* f = name ? platform::files::OpenFile(name, "rb") : nullptr;
  if (!f) {
    why = "cannot be opened";
    return false;
  }
  // One byte above the limit is asked for, so a file of exactly 4 MiB passes while a longer one
  // fills the extra byte and is refused below.
  std::vector<uint8_t> bytes(kMaxBitmapBytes + 1);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  if (bytes.size() > kMaxBitmapBytes) {
    why = "is too large";
    return false;
  }
  return platform::gfx::DecodeBmp(bytes, out, why);
}
}  // namespace

ZIDNormalButton::~ZIDNormalButton() {
  // The window goes first, since OnPaint draws from the bitmap.
  if (m_hWnd) DestroyWindow();
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

int ZIDNormalButton::LoadButton(const char* bmpPath, int x, int y, CWnd* parent, UINT id, int style,
                                COLORREF transparent, int show) {
  (void)style;
  platform::gfx::Surface picture;
  std::string why;
  // A picture narrower than 4 pixels would give a cell width of 0. In that case `why` is still
  // empty, which selects the "is too small" text.
  if (!ReadPicture(bmpPath, picture, why) || picture.Width() < 4) {
    DRAVO_WARN("host", "ZIDNormalButton: picture \"%s\" %s",
               platform::text::GbkToUtf8(bmpPath ? bmpPath : "").c_str(),
               why.empty() ? "is too small" : why.c_str());
    return 0;
  }
  // Replaced only after the new picture has been read, so a failed read keeps the old bitmap.
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = platform::gfx::CreateBitmapFromSurface(picture);
  // A strip 288 wide gives cells of 72. The division rounds down, so at 290 the last two columns
  // are never drawn.
  m_CellWidth = picture.Width() / 4;
  m_Height = picture.Height();
  m_Transparent = transparent;
  const DWORD visible = show ? WS_VISIBLE : 0;
  // See-through: the transparent colour shows the dialog beneath.
  if (!CreateEx(WS_EX_TRANSPARENT, nullptr, "", WS_CHILD | visible, x, y, m_CellWidth, m_Height,
                parent ? parent->GetSafeHwnd() : nullptr,
                reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)))) {
    return 0;
  }
  return 1;
}

void ZIDNormalButton::SetBtnText(const char* gbkText) {
  m_Text = gbkText ? gbkText : "";
  if (m_hWnd) Invalidate(FALSE);
}

// The order of the tests matters: disabled wins over both flags, and a press dragged off the
// button shows the normal look until the pointer returns.
int ZIDNormalButton::GetLook() const {
  if (!IsWindowEnabled()) return 3;
  if (m_Pressed && m_Hover) return 2;
  return m_Hover ? 1 : 0;
}

void ZIDNormalButton::OnPaint() {
  // Constructed before the bitmap check, because beginning the paint validates the window;
  // otherwise WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (!m_hBitmap) return;
  HDC memory = CreateCompatibleDC(dc.GetSafeHdc());
  HGDIOBJ old = ::SelectObject(memory, m_hBitmap);
  // The look picks the source column: look 2 with cells of 72 starts at x = 144.
  TransparentBlt(dc.GetSafeHdc(), 0, 0, m_CellWidth, m_Height, memory, GetLook() * m_CellWidth, 0,
                 m_CellWidth, m_Height, m_Transparent);
  ::SelectObject(memory, old);
  DeleteDC(memory);
  if (m_Text.empty()) return;
  HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, GBK_TEXT("宋体").c_str());
  HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(IsWindowEnabled() ? 0xFFFFFF : 0x808080);
  CRect r(0, 0, m_CellWidth, m_Height);
  dc.DrawText(m_Text.c_str(), static_cast<int>(m_Text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ::SelectObject(dc.GetSafeHdc(), oldFont);
  DeleteObject(font);
}

void ZIDNormalButton::OnMouseMove(UINT, CPoint point) {
  // Under capture, moves outside the window arrive too, with negative or too large coordinates.
  const bool inside = point.x >= 0 && point.y >= 0 && point.x < m_CellWidth && point.y < m_Height;
  if (inside != m_Hover) {
    m_Hover = inside;
    Invalidate(FALSE);
  }
}

void ZIDNormalButton::OnLButtonDown(UINT, CPoint) {
  m_Pressed = true;
  // Set here as well, so a press without an earlier move shows the pressed look.
  m_Hover = true;
  // Capture brings the release here even if it happens outside the button.
  SetCapture();
  Invalidate(FALSE);
}

void ZIDNormalButton::OnLButtonUp(UINT, CPoint point) {
  // Worked out before m_Pressed is cleared; a release without a press here is no click.
  const bool click = m_Pressed && point.x >= 0 && point.y >= 0 && point.x < m_CellWidth &&
                     point.y < m_Height;
  m_Pressed = false;
  if (GetCapture() == this) ::ReleaseCapture();
  Invalidate(FALSE);
  if (click && GetParent()) {
    // Sent last, after flags and capture are reset, because the parent's handler runs inside this
    // call and may close the dialog. BN_CLICKED is 0, so id 50 gives a WPARAM of 50.
    GetParent()->SendMessage(WM_COMMAND,
                             (static_cast<WPARAM>(BN_CLICKED) << 16) | static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(m_hWnd));
  }
}

LRESULT ZIDNormalButton::OnMouseLeave(WPARAM, LPARAM) {
  // During a press OnMouseMove alone decides the hover state.
  if (m_Hover && !m_Pressed) {
    m_Hover = false;
    Invalidate(FALSE);
  }
  return 0;
}

void ZIDNormalButton::OnEnable(BOOL) {
  // Drops a press in progress, so its release no longer counts as a click.
  m_Pressed = false;
  Invalidate(FALSE);
}

}  // namespace ZID
