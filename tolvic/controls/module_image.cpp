/*
 * Loads bitmaps out of a resource module and copies them onto a device context through a temporary
 * memory DC. An image owns its bitmap handle: the constructor loads it and reads its size once,
 * the drawing methods work from that stored size, and the destructor frees it. A failed load
 * leaves a null handle, on which drawing returns at once.
 */
#include "tolvic/controls/module_image.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "platform/ui/wnd.h"

namespace tolvic {

HINSTANCE ResourceModule() { return AfxGetResourceHandle(); }

HBITMAP LoadModuleBitmap(HINSTANCE module, int id) {
  HBITMAP bitmap =
      id >= 0 ? platform::ui::LoadBitmapResource(module, static_cast<UINT>(id)) : nullptr;
  // A negative id ends here too. The set outlives the call, so a bitmap asked for at each paint is
  // reported once.
  if (bitmap == nullptr) {
    static std::mutex lock;
    static std::set<std::pair<HINSTANCE, int>> told;
    std::lock_guard<std::mutex> guard(lock);
    if (told.insert({module, id}).second) {
      std::fprintf(stderr, "dravo-tolvic: bitmap %d is not in the resource module\n", id);
    }
  }
  return bitmap;
}

HCURSOR LoadModuleCursor(HINSTANCE, int) {
  // The platform has no cursor resources yet: the system cursor stays.
  return nullptr;
}

ModuleImage::ModuleImage(HINSTANCE module, int id) : m_Bitmap(LoadModuleBitmap(module, id)) {
  BITMAP info{};
  if (m_Bitmap != nullptr && ::GetObjectA(m_Bitmap, sizeof info, &info) == sizeof info) {
    m_Width = info.bmWidth;
    m_Height = info.bmHeight;
  }
}

ModuleImage::~ModuleImage() {
  if (m_Bitmap != nullptr) ::DeleteObject(m_Bitmap);
}

void ModuleImage::Draw(HDC dc, int x, int y) const {
  if (m_Bitmap == nullptr || dc == nullptr) return;
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, m_Bitmap);
  ::BitBlt(dc, x, y, m_Width, m_Height, source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

void ModuleImage::Tile(HDC dc, int x, int y, int width, int height) const {
  // With a zero size the loops below would never advance.
  if (m_Bitmap == nullptr || dc == nullptr || m_Width <= 0 || m_Height <= 0) return;
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, m_Bitmap);
  // Edge copies are cut to fit: a 50-pixel image over a width of 120 starts at 0, 50 and 100, the
  // last copy 20 wide.
  for (int ty = 0; ty < height; ty += m_Height) {
    for (int tx = 0; tx < width; tx += m_Width) {
      ::BitBlt(dc, x + tx, y + ty, std::min(m_Width, width - tx), std::min(m_Height, height - ty),
               source, 0, 0, SRCCOPY);
    }
  }
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

}  // namespace tolvic
