# Skin pack reads.
dravo_add_bench(hge_resources_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_resources_bench.cpp
                LIBS dravo-hge)
