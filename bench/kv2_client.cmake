# The kv2 game client: glyphs drawn from their cached textures and drawn for the first time,
# and one round trip of the task scheduler's Update to its worker thread.
dravo_add_bench(kv2_client_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_client_bench.cpp
  LIBS dravo-kv2-client)
