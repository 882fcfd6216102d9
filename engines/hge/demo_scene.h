// A board-game frame for the demo picture and the frame benchmark: a background, a board
// texture with its grid, 32 round pieces, three translucent panels with 200 glyph quads,
// a selection frame of lines and one piece turned half round. Header only (tests, bench).
#pragma once

#include <cmath>
#include <memory>

#include "engines/hge/hge.h"
#include "engines/hge/hge_sprite.h"

namespace hge::demo {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 654;
constexpr int kCell = 60;
constexpr int kBoardX = 40, kBoardY = 20;

inline void FillTexture(HGE* hge, HTEXTURE tex, DWORD (*shade)(int x, int y, int w, int h)) {
  int w = hge->Texture_GetWidth(tex, true), h = hge->Texture_GetHeight(tex, true);
  int pitch = hge->Texture_GetWidth(tex);
  DWORD* px = hge->Texture_Lock(tex, false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[y * pitch + x] = shade(x, y, w, h);
  }
  hge->Texture_Unlock(tex);
}

class Scene {
 public:
  explicit Scene(HGE* hge) : m_Hge(hge) {
    // Board: wood with the 9 x 10 grid and the river gap.
    m_Board = hge->Texture_Create(kCell * 9, kCell * 10);
    FillTexture(hge, m_Board, [](int x, int y, int, int) -> DWORD {
      int gx = x - kCell / 2, gy = y - kCell / 2;
      bool onV = gx >= 0 && gx % kCell == 0 && gx <= 8 * kCell && gy >= 0 && gy <= 9 * kCell &&
                 (gx == 0 || gx == 8 * kCell || gy <= 4 * kCell || gy >= 5 * kCell);
      bool onH = gy >= 0 && gy % kCell == 0 && gy <= 9 * kCell && gx >= 0 && gx <= 8 * kCell;
      if (onV || onH) return 0xFF3A2410;
      return 0xFFD9B46C - static_cast<DWORD>(((x * 7 + y * 3) % 23) << 8);
    });
    // Pieces: two 56 x 56 frames side by side, red and black rings on ivory, soft edges.
    m_Pieces = hge->Texture_Create(112, 56);
    FillTexture(hge, m_Pieces, [](int x, int y, int, int) -> DWORD {
      float cx = static_cast<float>(x % 56) - 27.5f, cy = static_cast<float>(y) - 27.5f;
      float d = std::sqrt(cx * cx + cy * cy);
      if (d > 27.5f) return 0;
      DWORD ink = x < 56 ? 0xC01010 : 0x202020;
      DWORD a = d > 26.5f ? 0x80u : 0xFFu;
      bool ring = (d > 21 && d < 24) || (std::fabs(cx) < 3 && std::fabs(cy) < 12) ||
                  (std::fabs(cy) < 3 && std::fabs(cx) < 12);
      return (a << 24) | (ring ? ink : 0xF2E6C8);
    });
    // A glyph: white with alpha, tinted when drawn.
    m_Glyph = hge->Texture_Create(12, 12);
    FillTexture(hge, m_Glyph, [](int x, int y, int, int) -> DWORD {
      bool ink = x == 1 || y == 5 || (x + y) % 5 == 0;
      return ink ? 0xFFFFFFFF : 0x00FFFFFF;
    });
    m_Background = std::make_unique<hgeSprite>(0, 0, 0, kScreenWidth, kScreenHeight);
    m_Background->SetColor(0xFF1E3A4A);
    m_BoardSprite = std::make_unique<hgeSprite>(m_Board, 0, 0, kCell * 9, kCell * 10);
    for (int side = 0; side < 2; ++side) {
      m_Piece[side] = std::make_unique<hgeSprite>(m_Pieces, side * 56.0f, 0, 56, 56);
      m_Piece[side]->SetHotSpot(28, 28);
    }
    m_Panel = std::make_unique<hgeSprite>(0, 0, 0, 1, 1);
    m_Panel->SetColor(0xA0000000);
    m_GlyphSprite = std::make_unique<hgeSprite>(m_Glyph, 0, 0, 12, 12);
  }
  ~Scene() {
    m_Hge->Texture_Free(m_Board);
    m_Hge->Texture_Free(m_Pieces);
    m_Hge->Texture_Free(m_Glyph);
  }

  static float X(int col) { return static_cast<float>(kBoardX + kCell / 2 + col * kCell); }
  static float Y(int row) { return static_cast<float>(kBoardY + kCell / 2 + row * kCell); }

  void Render() {
    m_Background->Render(0, 0);
    m_BoardSprite->Render(kBoardX, kBoardY);
    // The opening position: back ranks, cannons and soldiers, black on top.
    static const int backRank[9] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    for (int side = 0; side < 2; ++side) {
      int back = side == 0 ? 9 : 0, cannon = side == 0 ? 7 : 2, soldier = side == 0 ? 6 : 3;
      for (int c = 0; c < 9; ++c) {
        (void)backRank[c];
        if (side == 0 && c == 4) {
          m_Piece[side]->RenderEx(X(c), Y(back), static_cast<float>(M_PI));  // turned round
        } else {
          m_Piece[side]->Render(X(c), Y(back));
        }
      }
      m_Piece[side]->Render(X(1), Y(cannon));
      m_Piece[side]->Render(X(7), Y(cannon));
      for (int c = 0; c < 9; c += 2) m_Piece[side]->Render(X(c), Y(soldier));
    }
    // Panels with text.
    const float panelX = 620, panelY[3] = {20, 230, 440};
    int glyphs = 0;
    for (int p = 0; p < 3; ++p) {
      m_Panel->RenderStretch(panelX, panelY[p], panelX + 380, panelY[p] + 190);
      DWORD tint[3] = {0xFFFFFFFF, 0xFFFFD040, 0xFF80FF80};
      m_GlyphSprite->SetColor(tint[p]);
      for (int i = 0; glyphs < 200 && i < 67; ++i, ++glyphs) {
        m_GlyphSprite->Render(panelX + 10 + static_cast<float>((i % 27) * 13),
                              panelY[p] + 10 + static_cast<float>((i / 27) * 16));
      }
    }
    // Selection frame round the turned piece.
    float x0 = X(4) - 30, y0 = Y(9) - 30, x1 = X(4) + 30, y1 = Y(9) + 30;
    m_Hge->Gfx_RenderLine(x0, y0, x1, y0, 0xFF40FF40);
    m_Hge->Gfx_RenderLine(x1, y0, x1, y1, 0xFF40FF40);
    m_Hge->Gfx_RenderLine(x1, y1, x0, y1, 0xFF40FF40);
    m_Hge->Gfx_RenderLine(x0, y1, x0, y0, 0xFF40FF40);
  }

 private:
  HGE* m_Hge;
  HTEXTURE m_Board = 0, m_Pieces = 0, m_Glyph = 0;
  std::unique_ptr<hgeSprite> m_Background, m_BoardSprite, m_Piece[2], m_Panel, m_GlyphSprite;
};

}  // namespace hge::demo
