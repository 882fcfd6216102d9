# One board frame drawn by our rasterizer and by SDL2's software renderer, for a ratio.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GFX_BENCH_SDL2 REQUIRED IMPORTED_TARGET sdl2)
dravo_add_bench(gfx_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_bench.cpp
  LIBS dravo-platform PkgConfig::GFX_BENCH_SDL2)
