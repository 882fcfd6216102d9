/*
 * Copies a rectangle between two sprites the caller names, leaving out key-coloured pixels without
 * looking at the source's flags, whereas VSprite's own keyed draws need VSPR_COLORKEY. The draw is
 * recorded before clipping, so one that lands wholly outside still appears in the log.
 */
#include "engines/vantor/v_render_engine.h"

#include "engines/vantor/v_graph.h"
#include "engines/vantor/vantor_testing.h"
#include "platform/gfx/surface_blit.h"

void VRenderEngine::Blt_ck(VSprite* target, int x, int y, const VSprite* source, int sx1, int sy1,
                           int sx2, int sy2) {
  if (!target || !source || target == source) return;
  if (vantor::testing::DrawLogOn()) {
    vantor::testing::Record(
        {"Blt_ck", source->GetName(), target->GetName(), x, y, {sx1, sy1, sx2, sy2}, -1, 0, {}});
  }
  // A target without a graph has no clip rectangle to ask for, so its own bounds are used.
  const platform::gfx::PixelRect clip =
      target->GetGraph() ? target->GetGraph()->ClipFor(target) : target->Pixels().Bounds();
  platform::gfx::BlitKeyed(target->Pixels(), x, y, source->Pixels(), {sx1, sy1, sx2, sy2},
                           kVantorKey, clip);
}
