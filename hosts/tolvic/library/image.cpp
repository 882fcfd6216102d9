/*
 * Keeps one bitmap with its cached size, copies between such pictures and draws them onto device
 * contexts. Each way of making a picture builds the new bitmap first and passes it to Adopt, which
 * releases the old one, so a failure before that leaves the picture as it was. Copies work
 * directly on the pixel surfaces behind the bitmaps, once ClipCopy has cut the rectangle to both;
 * drawing goes through a temporary memory DC in Blit.
 */
#include "hosts/tolvic/library/image.h"

#include <algorithm>
#include <string>

#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/gfx/surface.h"
#include "platform/ui/wnd.h"

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;

// A COLORREF carries no alpha, so the result is made opaque.
Argb ToArgb(COLORREF c) {
  return platform::gfx::MakeArgb(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF ToColorRef(Argb c) {
  return RGB(static_cast<BYTE>(platform::gfx::RedOf(c)),
             static_cast<BYTE>(platform::gfx::GreenOf(c)),
             static_cast<BYTE>(platform::gfx::BlueOf(c)));
}

// The part of a source rectangle (0 extents: to the picture's edge) that lies inside both
// pictures when copied to (x, y). False when nothing remains.
bool ClipCopy(const Surface& dst, const Surface& src, int& x, int& y, int& srcX, int& srcY,
              int& width, int& height) {
  if (width == 0) width = src.Width() - srcX;
  if (height == 0) height = src.Height() - srcY;
  // A negative source start shifts the target by the same amount: srcX -1, x 0, width 3 becomes
  // srcX 0, x 1, width 2.
  if (srcX < 0) {
    x -= srcX;
    width += srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    y -= srcY;
    height += srcY;
    srcY = 0;
  }
  // Follows the source step, which may have raised x. With x -1 and width 3, srcX grows by 1 and
  // width drops to 2, so target column 0 receives source column 1.
  if (x < 0) {
    srcX -= x;
    width += x;
    x = 0;
  }
  if (y < 0) {
    srcY -= y;
    height += y;
    y = 0;
  }
  // The result can be negative when a start lies past an edge: x 5 on a target 2 wide gives -3,
  // which the return below turns into FALSE.
  width = std::min({width, src.Width() - srcX, dst.Width() - x});
  height = std::min({height, src.Height() - srcY, dst.Height() - y});
  return width > 0 && height > 0;
}

}  // namespace

CImage::~CImage() { Destroy(); }

void CImage::Destroy() {
  if (m_Bitmap) DeleteObject(m_Bitmap);
  m_Bitmap = nullptr;
  m_Width = m_Height = 0;
}

// Takes ownership of the bitmap. If it has no surface, the size stays at the 0 that Destroy set.
void CImage::Adopt(HBITMAP bitmap) {
  Destroy();
  m_Bitmap = bitmap;
  if (const Surface* pixels = platform::gfx::BitmapSurface(bitmap)) {
    m_Width = pixels->Width();
    m_Height = pixels->Height();
  }
}

BOOL CImage::CreateBitmap(int width, int height, COLORREF fill) {
  // Tested before the Surface is constructed, so a refused size never gets that far.
  if (width <= 0 || height <= 0 || !Surface::SizeAllowed(width, height)) return FALSE;
  HBITMAP bitmap = platform::gfx::CreateBitmapFromSurface(Surface(width, height, ToArgb(fill)));
  if (!bitmap) return FALSE;
  Adopt(bitmap);
  return TRUE;
}

BOOL CImage::Fill(COLORREF color) {
  Surface* pixels = platform::gfx::BitmapSurface(m_Bitmap);
  if (!pixels) return FALSE;
  // Treats the surface as one unbroken run of pixels; the cast makes the product a size_t instead
  // of an int.
  std::fill(pixels->Pixels(), pixels->Pixels() + static_cast<size_t>(m_Width) * m_Height,
            ToArgb(color));
  return TRUE;
}

BOOL CImage::LoadBitmapA(UINT id, HINSTANCE module) {
  // The leading :: is needed, since the plain name would find this method instead of the GDI
  // function.
  HBITMAP bitmap = ::LoadBitmapA(module ? module : AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  if (!bitmap) {
    DRAVO_WARN("host", "bitmap %u is not in the resource module", id);
    return FALSE;
  }
  Adopt(bitmap);
  return TRUE;
}

BOOL CImage::LoadFile(const char* fileName) {
  if (!fileName) return FALSE;
  auto resolved = platform::files::ResolvePath(fileName);
  Surface picture;
  // Preset for a path that does not resolve or exist, because LoadImageFile is then not called and
  // cannot give a reason.
  std::string error = "no such file";
  if (!resolved || !resolved->exists ||
      !platform::gfx::LoadImageFile(resolved->linuxPath, picture, error)) {
    DRAVO_WARN("host", "picture \"%s\" not loaded: %s", fileName, error.c_str());
    return FALSE;
  }
  HBITMAP bitmap = platform::gfx::CreateBitmapFromSurface(picture);
  if (!bitmap) return FALSE;
  Adopt(bitmap);
  return TRUE;
}

COLORREF CImage::GetPixel(int x, int y) const {
  const Surface* pixels = platform::gfx::BitmapSurface(m_Bitmap);
  if (!pixels || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return CLR_INVALID;
  return ToColorRef(pixels->At(x, y));
}

// FALSE when either picture has no surface or clipping leaves nothing. Alpha is copied along with
// the colour.
BOOL CImage::CopyImage(int x, int y, const CImage& source, int srcX, int srcY, int width,
                       int height) {
  Surface* dst = platform::gfx::BitmapSurface(m_Bitmap);
  const Surface* src = platform::gfx::BitmapSurface(source.m_Bitmap);
  if (!dst || !src || !ClipCopy(*dst, *src, x, y, srcX, srcY, width, height)) return FALSE;
  for (int row = 0; row < height; ++row) {
    std::copy_n(src->Row(srcY + row) + srcX, width, dst->Row(y + row) + x);
  }
  return TRUE;
}

BOOL CImage::TransCopyImage(int x, int y, const CImage& source, COLORREF transparent, int srcX,
                            int srcY, int width, int height) {
  Surface* dst = platform::gfx::BitmapSurface(m_Bitmap);
  const Surface* src = platform::gfx::BitmapSurface(source.m_Bitmap);
  if (!dst || !src || !ClipCopy(*dst, *src, x, y, srcX, srcY, width, height)) return FALSE;
  // Alpha is masked off on both sides of the comparison, so only the colour decides a match; the
  // pixels that are copied become opaque.
  const Argb key = ToArgb(transparent) & 0x00FFFFFFu;
  for (int row = 0; row < height; ++row) {
    const Argb* from = src->Row(srcY + row) + srcX;
    Argb* to = dst->Row(y + row) + x;
    for (int col = 0; col < width; ++col) {
      if ((from[col] & 0x00FFFFFFu) != key) to[col] = from[col] | 0xFF000000u;
    }
  }
  return TRUE;
}

BOOL CImage::Blit(HDC dc, int x, int y, int width, int height, int srcX, int srcY, bool keyed,
                  COLORREF key) {
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  HGDIOBJ old = SelectObject(memory, m_Bitmap);
  const BOOL done =
      keyed ? TransparentBlt(dc, x, y, width, height, memory, srcX, srcY, width, height, key)
            : BitBlt(dc, x, y, width, height, memory, srcX, srcY, SRCCOPY);
  // The old bitmap goes back in before the DC is deleted, so m_Bitmap is not left selected; GDI
  // does not allow a selected bitmap to be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  return done;
}

BOOL CImage::DrawImage(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                       BOOL transparent, COLORREF transparentColor) {
  if (!m_Bitmap || !dc) return FALSE;
  // A picture 3 wide with srcX 1 and width 0 draws 2 columns; a start at or past the edge gives no
  // positive extent and is refused below.
  if (width == 0) width = m_Width - srcX;
  if (height == 0) height = m_Height - srcY;
  if (width <= 0 || height <= 0) return FALSE;
  return Blit(dc, x, y, width, height, srcX, srcY, transparent != FALSE, transparentColor);
}

BOOL CImage::TitleDrawImage(HDC dc, int x, int y, int width, int height) {
  // The picture's size is checked as well as its bitmap, because a step of 0 would keep the loops
  // below from ending.
  if (!m_Bitmap || !dc || m_Width <= 0 || m_Height <= 0 || width <= 0 || height <= 0) {
    return FALSE;
  }
  for (int ty = 0; ty < height; ty += m_Height) {
    for (int tx = 0; tx < width; tx += m_Width) {
      // The last tiles are cut to fit: 3 wide tiles over a width of 7 start at 0, 3 and 6, and the
      // last is 1 wide.
      Blit(dc, x + tx, y + ty, std::min(m_Width, width - tx), std::min(m_Height, height - ty), 0, 0,
           false, 0);
    }
  }
  return TRUE;
}
