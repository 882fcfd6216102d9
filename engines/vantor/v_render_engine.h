// VRenderEngine: blits between sprites that name their target explicitly.
#pragma once

class VSprite;

class VRenderEngine {
 public:
  // Copies the rectangle (sx1, sy1)-(sx2, sy2) of `source` (right and bottom exclusive) to
  // (x, y) on `target`, leaving out the colour key; clipped to both sprites.
  static void Blt_ck(VSprite* target, int x, int y, const VSprite* source, int sx1, int sy1,
                     int sx2, int sy2);
};
