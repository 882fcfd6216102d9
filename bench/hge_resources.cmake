# Skin pack reads.
if(TARGET dravo-hge)
  dravo_add_bench(bench_hge_resources SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_resources_bench.cpp
                  LIBS dravo-hge)
endif()
