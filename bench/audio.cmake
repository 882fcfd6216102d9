# Sound decoding and mixing.
dravo_add_bench(bench_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp LIBS dravo-platform)
