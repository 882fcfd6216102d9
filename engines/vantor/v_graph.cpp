/*
 * Makes, loads and frees sprites, limits where drawing may go and copies the screen to the window.
 * New sprites pass through Adopt into m_Sprites, which owns them; m_pScreen and m_pTarget only
 * point at sprites. The screen is itself such a sprite, made by Create, which must succeed before
 * Present can. A null m_pTarget stands for the screen.
 */
#include "engines/vantor/v_graph.h"

#include <algorithm>
#include <cstdio>

#include "engines/vantor/v_area.h"
#include "engines/vantor/vantor_testing.h"
#include "platform/files/file_api.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"

using platform::gfx::PixelRect;
using platform::gfx::Surface;

namespace {

// Larger picture files are refused unread.
constexpr size_t kMaxPictureBytes = 64u << 20;

// out is set only on success, and why is worded to follow the picture's name in the log line.
bool ReadWindowsFile(const std::string& name, bool insideBase, std::vector<uint8_t>& out,
                     std::string& why) {
  platform::files::ResolveOptions options;
  options.insideBase = insideBase;
  std::FILE* f = platform::files::OpenFile(name, "rb", options);
  if (!f) {
    why = "cannot be opened";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    // Tested before the chunk is added, so bytes never holds more than 64 MiB; a file of exactly
    // that size passes.
    if (bytes.size() + n > kMaxPictureBytes) {
      std::fclose(f);
      why = "is too large";
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  std::fclose(f);
  out = std::move(bytes);
  return true;
}

}  // namespace

VGraph::VGraph() = default;
VGraph::~VGraph() = default;

bool VGraph::Create(HWND window, int width, int height) {
  if (!Surface::SizeAllowed(width, height) || width <= 0 || height <= 0) return false;
  m_hWnd = window;
  if (m_pScreen) {
    // ReleaseVSprite nulls both this copy and m_pScreen; pointers taken earlier from GetScreen are
    // dead after Create.
    VSprite* old = m_pScreen;
    ReleaseVSprite(old);
  }
  m_pScreen = CreateSprite(width, height, VCOLOR_RGB, VSPR_SYSMEM);
  if (m_pScreen) m_pScreen->SetName("screen");
  m_pTarget = nullptr;
  return m_pScreen != nullptr;
}

void VGraph::Resize(int width, int height) {
  if (!m_pScreen || !Surface::SizeAllowed(width, height) || width <= 0 || height <= 0) return;
  if (width == m_pScreen->GetWidth() && height == m_pScreen->GetHeight()) return;
  // Opaque black fills what a larger screen gains. The VSprite object stays, so pointers to the
  // screen survive a Resize.
  Surface next(width, height, 0xFF000000u);
  next.CopyFrom(m_pScreen->Pixels(), m_pScreen->Pixels().Bounds(), 0, 0);
  m_pScreen->SetPixels(std::move(next));
}

VSprite* VGraph::Adopt(std::unique_ptr<VSprite> sprite) {
  // The vector holds unique_ptrs, so the raw pointer returned stays good when the vector grows.
  m_Sprites.push_back(std::move(sprite));
  return m_Sprites.back().get();
}

VSprite* VGraph::CreateSprite(int width, int height, int colourMode, DWORD flags) {
  if (width <= 0 || height <= 0 || !Surface::SizeAllowed(width, height)) {
    vantor::Log("VGraph::CreateSprite: size " + std::to_string(width) + "x" +
                std::to_string(height) + " refused");
    return nullptr;
  }
  return Adopt(std::make_unique<VSprite>(this, width, height, colourMode, flags));
}

VSprite* VGraph::LoadFile(const std::string& path, int colourMode, DWORD flags, bool tgaOnly,
                          bool insideBase) {
  // The GBK path opens the file; the UTF-8 form is for the log and the sprite's name.
  const std::string shown = platform::text::GbkToUtf8(path);
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWindowsFile(path, insideBase, bytes, why)) {
    vantor::Log("VGraph: picture \"" + shown + "\" " + why);
    return nullptr;
  }
  Surface picture;
  const bool ok = tgaOnly ? platform::gfx::DecodeTga(bytes, picture, why)
                          : platform::gfx::DecodeImage(bytes, picture, why);
  if (!ok || picture.Empty()) {
    vantor::Log("VGraph: picture \"" + shown + "\" cannot be read: " + why);
    return nullptr;
  }
  // The size is read here, before the next statement moves the picture away.
  auto sprite = std::make_unique<VSprite>(this, picture.Width(), picture.Height(), colourMode, flags);
  sprite->SetPixels(std::move(picture));
  sprite->SetName(shown);
  return Adopt(std::move(sprite));
}

VSprite* VGraph::Load(const char* path, DWORD flags) {
  if (!path) return nullptr;
  return LoadFile(path, VCOLOR_ARGB, flags, false, false);
}

VSprite* VGraph::LoadTga(const char* path, int colourMode, DWORD flags) {
  if (!path) return nullptr;
  // ARGB without VSPR_ALPHA becomes RGB; ARGB with it, and the other modes, pass unchanged.
  const int mode = colourMode == VCOLOR_ARGB && (flags & VSPR_ALPHA) == 0 ? VCOLOR_RGB : colourMode;
  return LoadFile(path, mode, flags, true, false);
}

VSprite* VGraph::LoadOutsideName(const std::string& path, DWORD flags) {
  return LoadFile(path, VCOLOR_ARGB, flags, false, true);
}

void VGraph::ReleaseVSprite(VSprite*& sprite) {
  if (!sprite) return;
  auto it = std::find_if(m_Sprites.begin(), m_Sprites.end(),
                         [&](const std::unique_ptr<VSprite>& s) { return s.get() == sprite; });
  // A sprite of another graph is left alone, and the caller's pointer keeps its value.
  if (it == m_Sprites.end()) {
    vantor::Log("VGraph::ReleaseVSprite: not a sprite of this graph (" + sprite->GetName() + ")");
    return;
  }
  // Both pointers are cleared before the erase frees the sprite; losing the target sends drawing
  // back to the screen.
  if (m_pTarget == sprite) m_pTarget = nullptr;
  if (m_pScreen == sprite) m_pScreen = nullptr;
  m_Sprites.erase(it);
  sprite = nullptr;
}

void VGraph::SetRenderTarget(VSprite* target) { m_pTarget = target; }

void VGraph::SetClip(const RECT* clip) {
  m_HasClip = clip != nullptr;
  if (clip) m_Clip = *clip;
}

PixelRect VGraph::ClipFor(const VSprite* target) const {
  PixelRect bounds = target->Pixels().Bounds();
  const VSprite* current = m_pTarget ? m_pTarget : m_pScreen;
  // The clip applies to the current target; any other sprite is held to its own bounds. On an 800
  // x 600 target a clip of {700, 500, 900, 700} leaves {700, 500, 800, 600}.
  if (m_HasClip && target == current) {
    bounds = bounds.Intersect({m_Clip.left, m_Clip.top, m_Clip.right, m_Clip.bottom});
  }
  return bounds;
}

bool VGraph::Present(const VArea& area) {
  if (!m_hWnd || !m_pScreen) return false;
  auto surface = platform::gfx::WindowSurface(m_hWnd);
  if (!surface) return false;
  const Surface& screen = m_pScreen->Pixels();
  for (const RECT& r : area.Rects()) {
    // The area may reach beyond the screen, so each rectangle is cut to it. Screen and window
    // share coordinates, so a rectangle lands where it came from.
    const PixelRect from = PixelRect{r.left, r.top, r.right, r.bottom}.Intersect(screen.Bounds());
    if (!from.Empty()) surface->CopyFrom(screen, from, from.left, from.top);
  }
  vantor::testing::RecordPresent(*surface);
  return true;
}
