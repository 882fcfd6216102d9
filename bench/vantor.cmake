# The Vantor engine: one table frame of dravo-hall (board, 32 pieces, marks, banner, icon,
# clock and name texts, 12 buttons) and of dravo-pellum (keyed pieces, a fading selection),
# drawn from the generated skins and presented into the window inside its redraw area.
dravo_add_bench(vantor_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vantor_bench.cpp
  LIBS dravo-vantor)
if(TARGET vantor_bench)
  target_compile_definitions(vantor_bench PRIVATE DRAVO_SKIN_ROOT="${CMAKE_BINARY_DIR}/skins")
  add_dependencies(vantor_bench skins)
endif()
