// CImage: the Tolvic library's picture class. It owns one colour bitmap and draws it onto
// device contexts. Pictures come from a size and a fill colour, from a bitmap resource of a
// resource module (the framework's resource handle unless one is given), or from a picture
// file (a Windows name, relative to the current directory). Colours are COLORREF values.
// A width or height of 0 in the copy and draw calls means "as far as the picture goes".
#pragma once

#include "platform/gfx/gdi.h"

class CImage {
 public:
  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // A width x height picture filled with `fill`. FALSE (and the old picture kept) for sizes
  // out of range.
  BOOL CreateBitmap(int width, int height, COLORREF fill = 0);
  // Fills the whole picture.
  BOOL Fill(COLORREF color);
  // Bitmap `id` of `module` (null: AfxGetResourceHandle()). FALSE and the old picture kept
  // when it cannot be loaded.
  BOOL LoadBitmapA(UINT id, HINSTANCE module = nullptr);
  // A picture file (.bmp) by its Windows name.
  BOOL LoadFile(const char* fileName);
  void Destroy();

  BOOL IsLoaded() const { return m_Bitmap != nullptr; }
  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  HBITMAP GetBitmap() const { return m_Bitmap; }
  // The pixel at (x, y) as a COLORREF; CLR_INVALID outside the picture.
  COLORREF GetPixel(int x, int y) const;

  // Copies the source rectangle (srcX, srcY, width, height) of `source` to (x, y) here.
  BOOL CopyImage(int x, int y, const CImage& source, int srcX = 0, int srcY = 0, int width = 0,
                 int height = 0);
  // The same, leaving out the source pixels of the transparent colour.
  BOOL TransCopyImage(int x, int y, const CImage& source, COLORREF transparent, int srcX = 0,
                      int srcY = 0, int width = 0, int height = 0);
  // Draws the rectangle (srcX, srcY, width, height) of the picture at (x, y) of the DC, with
  // or without a transparent colour. All zeros draw the whole picture at (0, 0).
  BOOL DrawImage(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                 BOOL transparent = FALSE, COLORREF transparentColor = 0);
  // Tiles the picture over the rectangle (x, y, width, height) of the DC, from its top-left.
  BOOL TitleDrawImage(HDC dc, int x, int y, int width, int height);

 private:
  void Adopt(HBITMAP bitmap);
  BOOL Blit(HDC dc, int x, int y, int width, int height, int srcX, int srcY, bool keyed,
            COLORREF key);

  HBITMAP m_Bitmap = nullptr;
  int m_Width = 0;
  int m_Height = 0;
};
