# A master game at a kv2 table: the plug-in in its simulated host playing red by clicks
# against the table server's robot over the in-process queue, in virtual time, every frame
# drawn; the game's CPU time, its frames and the median frame.
dravo_add_bench(kv2_table_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_table_bench.cpp
  LIBS dravo-table-runner)
if(TARGET kv2_table_bench)
  add_dependencies(kv2_table_bench dravo-kv2 skins)
endif()
