# The 2D engine: one full game frame (background, board, 32 pieces, panels, 200 glyph quads,
# lines) drawn and presented through the engine.
dravo_add_bench(hge_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_bench.cpp
  LIBS dravo-hge)
