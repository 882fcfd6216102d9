// VGraph: the Vantor engine's sprite factory and screen. The host makes one per table window:
// the screen sprite has the window's client size and is the render target unless another
// sprite is set; Present copies the screen into the window (platform/gfx window surface)
// inside a redraw area only, so child windows such as a list box are never painted over.
//
// Pictures are decoded by their content (PNG, JPEG, BMP, TGA; ".zpc" files hold TGA bytes),
// from Windows-style names taken against the current directory. A picture that is missing or
// damaged gives null and a log line naming it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/vantor/v_sprite.h"
#include "engines/vantor/vantor_types.h"
#include "platform/gfx/surface.h"

class VArea;

class VGraph {
 public:
  VGraph();
  ~VGraph();
  VGraph(const VGraph&) = delete;
  VGraph& operator=(const VGraph&) = delete;

  // The screen: width x height, opaque black, presented into `window` (null: no window).
  bool Create(HWND window, int width, int height);
  // A new screen size; the pixels that still fit keep their place.
  void Resize(int width, int height);
  HWND GetWindow() const { return m_hWnd; }
  // The window the screen is presented into (made after the screen, as a rule).
  void SetWindow(HWND window) { m_hWnd = window; }
  VSprite* GetScreen() { return m_pScreen; }

  // Any picture format (`flags`: VSPR_*); the file's alpha is kept.
  VSprite* Load(const char* path, DWORD flags);
  // A TGA picture only; colour mode VCOLOR_ARGB keeps the alpha when `flags` has VSPR_ALPHA.
  VSprite* LoadTga(const char* path, int colourMode, DWORD flags);
  // Transparent (or black and opaque for VCOLOR_RGB); null for a size outside 1..16384.
  VSprite* CreateSprite(int width, int height, int colourMode, DWORD flags);
  // Frees a sprite of this graph and nulls the caller's pointer (null is harmless).
  void ReleaseVSprite(VSprite*& sprite);
  // Load for a name taken from outside text (a panel description): refused when it leaves
  // the base directory.
  VSprite* LoadOutsideName(const std::string& path, DWORD flags);
  size_t SpriteCount() const { return m_Sprites.size(); }

  void SetRenderTarget(VSprite* target);  // null: the screen
  VSprite* GetRenderTarget() { return m_pTarget ? m_pTarget : m_pScreen; }
  // Drawing on the render target stays inside this rectangle (null: no limit).
  void SetClip(const RECT* clip);
  // The rectangle drawing on `target` is held to.
  platform::gfx::PixelRect ClipFor(const VSprite* target) const;

  // Copies the screen into the window inside `area` (client coordinates); false without a
  // window or screen.
  bool Present(const VArea& area);

 private:
  VSprite* Adopt(std::unique_ptr<VSprite> sprite);
  VSprite* LoadFile(const std::string& path, int colourMode, DWORD flags, bool tgaOnly,
                    bool insideBase);

  HWND m_hWnd = nullptr;
  VSprite* m_pScreen = nullptr;
  VSprite* m_pTarget = nullptr;
  bool m_HasClip = false;
  RECT m_Clip{};
  std::vector<std::unique_ptr<VSprite>> m_Sprites;
};
