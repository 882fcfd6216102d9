# Sound decoding and mixing.
dravo_add_bench(audio_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp LIBS dravo-platform)
