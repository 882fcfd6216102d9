# The kv2 board scene: one full table frame of the hosted client (update and drawing), flat
# and 3D, at rest and while a move animates.
dravo_add_bench(kv2_board_scene_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_board_scene_bench.cpp
  LIBS dravo-kv2-client-testing)
if(TARGET kv2_board_scene_bench)
  add_dependencies(kv2_board_scene_bench skins)
endif()
