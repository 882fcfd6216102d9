// A 1024 x 654 frame as the board scene draws it: the board picture, 40 pieces with alpha
// (some turned, as the 3D board draws them) and two lines of text as one quad per glyph.
// Drawn by platform::gfx::Rasterizer and, with the same quads, by SDL2's software renderer
// (SDL_RenderGeometry on a surface), so the two can be compared.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/gfx/glyph_face.h"
#include "platform/gfx/raster.h"

namespace {

using platform::gfx::Argb;
using platform::gfx::MakeArgb;
using platform::gfx::Quad;
using platform::gfx::Surface;

constexpr int kWidth = 1024;
constexpr int kHeight = 654;
constexpr int kPiece = 56;

// The items point into board, piece and glyphs, so these surfaces must stay where they are once an
// item refers to them. TheScene() therefore builds the scene in place on the heap and hands it out
// only as const.
struct Scene {
  Surface board;
  Surface piece;
  std::vector<Surface> glyphs;  // white with coverage in alpha
  struct Item {
    const Surface* tex;
    Quad quad;
  };
  // In drawing order: the board first, then the pieces, then the text over them.
  std::vector<Item> items;
};

// Corners run clockwise from the top left. Each is taken relative to the centre, turned by rot
// radians and moved back, so a turned quad keeps its centre; with y pointing down, a positive
// angle turns clockwise. With x = 40, w = 56 and rot = 0, the first corner has dx = -28 and lands
// on 40 + 28 - 28 = 40.
Quad MakeQuad(const Surface* tex, float x, float y, float w, float h, float rot, Argb color) {
  Quad q;
  q.texture = tex;
  float c = std::cos(rot), s = std::sin(rot);
  float cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
  float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    float dx = cx[i] - w / 2, dy = cy[i] - h / 2;
    q.v[i].x = x + w / 2 + dx * c - dy * s;
    q.v[i].y = y + h / 2 + dx * s + dy * c;
    // Texture coordinates are fractions of the texture, 0 to 1, not pixels.
    q.v[i].u = u[i];
    q.v[i].v = v[i];
    q.v[i].color = color;
  }
  return q;
}

// Builds each of the two scenes on first use and keeps it for the life of the process, so both
// renderers are given the very same quads. The callers fetch it before their timed loops, which
// keeps the building out of the results.
const Scene& TheScene(bool turned) {
  static std::unique_ptr<Scene> scenes[2];
  auto& s = scenes[turned ? 1 : 0];
  if (s) return *s;
  s = std::make_unique<Scene>();
  s->board = Surface(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool line = x % 57 == 0 || y % 57 == 0;
      s->board.Set(x, y, line ? 0xFF402010 : MakeArgb(255, 200 + (x & 31), 160 + (y & 31), 90));
    }
  }
  s->piece = Surface(kPiece, kPiece);
  for (int y = 0; y < kPiece; ++y) {
    for (int x = 0; x < kPiece; ++x) {
      // Distances are measured from pixel centres, hence the 0.5, to the middle of the picture at
      // 28.
      float dx = x + 0.5f - kPiece / 2.0f, dy = y + 0.5f - kPiece / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to radius 25, then fading to nothing at 28, which gives the disc a soft edge. At
      // d = 26.5 the alpha is 1.5 / 3 * 255, cut to 127.
      uint32_t a = d < 25 ? 255 : d < 28 ? static_cast<uint32_t>((28 - d) / 3 * 255) : 0;
      s->piece.Set(x, y, MakeArgb(a, 230, 200 - static_cast<int>(d), 150));
    }
  }
  s->items.push_back({&s->board, MakeQuad(&s->board, 0, 0, kWidth, kHeight, 0, 0xFFFFFFFF)});
  for (int i = 0; i < 40; ++i) {
    // Nine pieces to a row, with rows two grid steps apart: i = 10 is at x = 97, y = 144.
    float x = 40.0f + (i % 9) * 57.0f, y = 30.0f + (i / 9) * 57.0f * 2;
    // Angles run from -0.15 to about 0.15 rad in seven steps; the middle step is practically
    // upright, even in the turned scene.
    float rot = turned ? 0.05f * static_cast<float>(i % 7) - 0.15f : 0;
    // Every fifth piece is drawn faintly, with alpha 0x50 (80 of 255), through its vertex colour.
    Argb color = i % 5 == 0 ? 0x50FFFFFF : 0xFFFFFFFF;
    s->items.push_back({&s->piece, MakeQuad(&s->piece, x, y, kPiece, kPiece, rot, color)});
  }
  platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
  auto face = platform::gfx::OpenGlyphFace({"宋体", -12, 400, false});
  std::u16string text = u"红方 炮二平五 马8进7 兵七进一 黑方 车九平八 用时 12:05 步时 00:30";
  int pen = 600, line = 0;
  // Items keep the address of glyphs.back(), so the vector must never reallocate. Each of the two
  // passes adds at most one surface per character, which makes this reservation enough.
  s->glyphs.reserve(text.size() * 2);
  for (int rep = 0; rep < 2; ++rep) {
    pen = 600;
    for (char16_t ch : text) {
      const auto& g = face->Glyph(ch, false);
      if (g.width > 0) {
        Surface t(g.width, g.height);
        for (int y = 0; y < g.height; ++y) {
          for (int x = 0; x < g.width; ++x) {
            // Coverage goes into alpha over white, so the text takes its colour from the vertices,
            // here opaque black.
            t.Set(x, y,
                  (static_cast<Argb>(g.coverage[static_cast<size_t>(y) * g.width + x]) << 24) |
                      0xFFFFFF);
          }
        }
        s->glyphs.push_back(std::move(t));
        const Surface* tex = &s->glyphs.back();
        float gx = static_cast<float>(pen + g.originX);
        // The line's top plus the ascent is the baseline, and originY lifts the glyph's top edge
        // from it. The second line lies 16 pixels lower.
        float gy = static_cast<float>(300 + line * 16 + face->Metrics().ascent - g.originY);
        s->items.push_back({tex, MakeQuad(tex, gx, gy, static_cast<float>(g.width),
                                          static_cast<float>(g.height), 0, 0xFF000000)});
      }
      // A fixed advance, half width below 0x2000 and full width above, also for characters without
      // pixels: "12:05" takes 5 * 6 = 30 pixels.
      pen += ch < 0x2000 ? 6 : 12;
    }
    ++line;
  }
  return *s;
}

void OurFrame(benchmark::State& state, bool turned) {
  const Scene& scene = TheScene(turned);
  // Not cleared between passes: the first quad is the opaque board, which covers the whole frame
  // again.
  Surface frame(kWidth, kHeight, 0xFF000000);
  platform::gfx::Rasterizer r(&frame);
  for (auto _ : state) {
    for (const auto& item : scene.items) r.RenderQuad(item.quad);
    benchmark::DoNotOptimize(frame.Pixels());
  }
  state.counters["quads"] = static_cast<double>(scene.items.size());
}

void SdlFrame(benchmark::State& state, bool turned) {
  const Scene& scene = TheScene(turned);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  if (!target || !renderer) {
    state.SkipWithError("SDL software renderer unavailable");
    return;
  }
  // One SDL texture per distinct surface.
  std::vector<std::pair<const Surface*, SDL_Texture*>> textures;
  // Finds or makes the texture for a surface, keyed by its address, so the 40 pieces share one.
  // The linear search costs nothing in the results, as it runs only during setup.
  auto textureFor = [&](const Surface* s) {
    for (auto& [surface, tex] : textures) {
      if (surface == s) return tex;
    }
    // This surface only borrows the pixels, with a pitch of 4 bytes per pixel. The texture gets
    // its own copy, so the wrapper can be freed straight after.
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Argb*>(s->Pixels()), s->Width(), s->Height(),
                                           32, s->Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, src);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(src);
    textures.emplace_back(s, tex);
    return tex;
  };
  // Vertices are converted to SDL's layout before the loop, so only the drawing is timed.
  struct Batch {
    SDL_Texture* tex;
    SDL_Vertex v[4];
  };
  std::vector<Batch> batches;
  for (const auto& item : scene.items) {
    Batch b{textureFor(item.tex), {}};
    for (int i = 0; i < 4; ++i) {
      const auto& v = item.quad.v[i];
      Argb c = v.color;
      b.v[i].position = {v.x, v.y};
      b.v[i].tex_coord = {v.u, v.v};
      // SDL_Color is ordered r, g, b, a, while Argb holds alpha in its top byte.
      b.v[i].color = {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                      static_cast<Uint8>(c), static_cast<Uint8>(c >> 24)};
    }
    batches.push_back(b);
  }
  // Two triangles that share the diagonal from top left to bottom right.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    for (const Batch& b : batches) SDL_RenderGeometry(renderer, b.tex, b.v, 4, indices, 6);
    // SDL may queue render commands; the flush makes the pass include the drawing itself and not
    // just the queueing.
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(target->pixels);
  }
  state.counters["quads"] = static_cast<double>(batches.size());
  // Textures belong to the renderer and the renderer draws into target, so they are released in
  // that order.
  for (auto& [surface, tex] : textures) SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

void BM_BoardFrame_Ours(benchmark::State& state) { OurFrame(state, false); }
void BM_BoardFrame_Sdl2Software(benchmark::State& state) { SdlFrame(state, false); }
void BM_TurnedPiecesFrame_Ours(benchmark::State& state) { OurFrame(state, true); }
void BM_TurnedPiecesFrame_Sdl2Software(benchmark::State& state) { SdlFrame(state, true); }

BENCHMARK(BM_BoardFrame_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrame_Sdl2Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedPiecesFrame_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedPiecesFrame_Sdl2Software)->Unit(benchmark::kMillisecond);

}  // namespace
