# Name resolution and profile reads, as the skin loader and the frame loop use them.
dravo_add_bench(files_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_bench.cpp LIBS dravo-platform)
