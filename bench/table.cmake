# The table server: moves relayed over TCP on the loopback, 200 tables at once.
dravo_add_bench(table_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_bench.cpp
  LIBS dravo-table-server)
