# The KerrowV2 end of the table server: moves relayed over TCP on the loopback, 200 tables.
dravo_add_bench(kerrowv2_end_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrowv2_end_bench.cpp
  LIBS kerrowv2-table-end)
