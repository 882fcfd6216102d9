# GBK, UTF-8 and UTF-16 conversion of long texts, clean and with one invalid byte.
dravo_add_bench(text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp LIBS dravo-platform)
