// Bitmaps and cursors of the client's resource module, loaded where they are drawn. One
// store serves every control, dialog and the board: the module the host designates as the
// resource handle (the image buttons' module is the same one).
#pragma once

#include "platform/ui/gdi_classes.h"

namespace tolvic {

// The module the client's bitmaps, cursors and icon come from.
HINSTANCE ResourceModule();

// A bitmap resource; null when the module has no such id (logged once per module and id).
HBITMAP LoadModuleBitmap(HINSTANCE module, int id);
// The module's cursor `id`, or the standard arrow for a negative id.
HCURSOR LoadModuleCursor(HINSTANCE module, int id);

// A bitmap loaded for one drawing and freed after it. A missing bitmap draws nothing.
class ModuleImage {
 public:
  ModuleImage(HINSTANCE module, int id);
  ~ModuleImage();
  ModuleImage(const ModuleImage&) = delete;
  ModuleImage& operator=(const ModuleImage&) = delete;

  bool Loaded() const { return m_Bitmap != nullptr; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  HBITMAP Handle() const { return m_Bitmap; }
  // The whole image with its top-left corner at (x, y).
  void Draw(HDC dc, int x, int y) const;
  // The image repeated over the rectangle, starting at its top-left corner.
  void Tile(HDC dc, int x, int y, int width, int height) const;

 private:
  HBITMAP m_Bitmap = nullptr;
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace tolvic
