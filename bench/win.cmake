# Message passing of the window service: a direct send, a cross-thread send round trip,
# a post and dispatch, and a fiber switch pair.
dravo_add_bench(win_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_bench.cpp LIBS dravo-platform)
