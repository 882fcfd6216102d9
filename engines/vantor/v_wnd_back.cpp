/*
 * Keeps a panel's picture in a sprite that the graph makes and releases. Create makes the sprite
 * and runs the virtual Update, which fills in the colour and, for VWndBack_Ex2, lays the picture
 * over it; SetSize goes through Create again with the stored mode and flags. Load may come before
 * or after Create, since Update draws nothing until there is a sprite. The graph must outlive the
 * panel, because the destructors release through it.
 */
#include "engines/vantor/v_wnd_back.h"

#include <cstdio>
#include <vector>

#include "engines/vantor/v_graph.h"
#include "platform/files/file_api.h"
#include "platform/text/gbk.h"

VWndBack::~VWndBack() {
  if (m_pGraph) m_pGraph->ReleaseVSprite(m_pSprite);
}

BOOL VWndBack::Create(int width, int height, int colourMode, DWORD flags) {
  if (!m_pGraph) return FALSE;
  // Stored before anything can fail, so a later SetSize can try again with the same mode and
  // flags.
  m_ColourMode = colourMode;
  m_Flags = flags;
  // The old sprite goes first. If the new one cannot be made, m_pSprite is null and the panel
  // reports a size of 0.
  m_pGraph->ReleaseVSprite(m_pSprite);
  m_pSprite = m_pGraph->CreateSprite(width, height, colourMode, flags);
  if (!m_pSprite) return FALSE;
  m_pSprite->SetName("back panel");
  Update();
  return TRUE;
}

void VWndBack::SetSize(int width, int height) {
  // The same size keeps the sprite and its pixels, with no redraw.
  if (m_pSprite && m_pSprite->GetWidth() == width && m_pSprite->GetHeight() == height) return;
  Create(width, height, m_ColourMode, m_Flags);
}

int VWndBack::GetWidth() const { return m_pSprite ? m_pSprite->GetWidth() : 0; }
int VWndBack::GetHeight() const { return m_pSprite ? m_pSprite->GetHeight() : 0; }

void VWndBack::Update() {
  if (m_pSprite) m_pSprite->Fill(m_Colour);
}

VWndBack_Ex2::~VWndBack_Ex2() {
  if (m_pGraph) m_pGraph->ReleaseVSprite(m_pImage);
}

BOOL VWndBack_Ex2::Load(const char* path) {
  const std::string name = path ? path : "";
  const std::string shown = platform::text::GbkToUtf8(name);
  // The old picture and description are dropped before anything is read, so a load that fails
  // leaves the default colour and no picture.
  if (m_pGraph) m_pGraph->ReleaseVSprite(m_pImage);
  m_Desc = {};
  m_Colour = m_Desc.colour;
  std::string text, why;
  std::FILE* f = name.empty() ? nullptr : platform::files::OpenFile(name, "rb");
  if (!f) {
    vantor::Log("VWndBack_Ex2: panel description \"" + shown + "\" cannot be opened");
    return FALSE;
  }
  // One byte more than the limit, so a file that is too long gives n above kMaxBackTextBytes
  // instead of looking like one that just fits.
  char buffer[vantor::kMaxBackTextBytes + 1];
  const size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  // Parsing goes into a local, so a bad description leaves nothing half-read in m_Desc.
  vantor::BackDescription d;
  if (!vantor::ParseBackText(std::string_view(buffer, n), d, why)) {
    vantor::Log("VWndBack_Ex2: panel description \"" + shown + "\" is bad: " + why);
    return FALSE;
  }
  m_Desc = d;
  m_Colour = d.colour;
  if (!d.image.empty() && m_pGraph) {
    m_pImage = m_pGraph->LoadOutsideName(d.image, VSPR_SYSMEM);
    // A picture that cannot be read is only logged: the description itself was good, so the colour
    // is used and Load still returns TRUE.
    if (!m_pImage) {
      vantor::Log("VWndBack_Ex2: panel description \"" + shown + "\" names a picture that cannot be read");
    }
  }
  Update();
  return TRUE;
}

void VWndBack_Ex2::Update() {
  // The fill has to come first, because put() blends with what is already in the sprite.
  VWndBack::Update();
  if (!m_pSprite || !m_pImage) return;
  platform::gfx::Surface& out = m_pSprite->Pixels();
  const platform::gfx::Surface& in = m_pImage->Pixels();
  const int w = out.Width(), h = out.Height(), iw = in.Width(), ih = in.Height();
  auto put = [&](int x, int y, platform::gfx::Argb c) {
    // The picture is laid over the colour by its alpha.
    const uint32_t a = c >> 24;
    const platform::gfx::Argb d = out.At(x, y);
    // Adding 127 rounds to the nearest value: 255 over 0 at alpha 128 gives 32767 / 255 = 128.
    // Alpha 0 returns the colour beneath and 255 the picture's own.
    auto mix = [a](uint32_t s, uint32_t t) { return (s * a + t * (255 - a) + 127) / 255; };
    out.Set(x, y, 0xFF000000u | (mix((c >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) |
                      (mix((c >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) | mix(c & 0xFF, d & 0xFF));
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      switch (m_Desc.mode) {
        case vantor::BackMode::Tile:
          put(x, y, in.At(x % iw, y % ih));
          break;
        case vantor::BackMode::Stretch:
          // Takes the nearest source pixel towards the top left: for a picture 2 wide on a panel 4
          // wide, x 0 and 1 read column 0, x 2 and 3 column 1. The product is taken in 64 bits so
          // that large sizes cannot overflow.
          put(x, y, in.At(static_cast<int>(static_cast<int64_t>(x) * iw / w),
                          static_cast<int>(static_cast<int64_t>(y) * ih / h)));
          break;
        case vantor::BackMode::Centre: {
          // A picture larger than the panel gives a negative offset and shows its middle: 6 wide
          // on 4 has offset -1, so columns 1 to 4 are seen.
          const int sx = x - (w - iw) / 2, sy = y - (h - ih) / 2;
          if (sx >= 0 && sy >= 0 && sx < iw && sy < ih) put(x, y, in.At(sx, sy));
          break;
        }
      }
    }
  }
}
