# The GBK, UTF-8 and UTF-16 conversions over arbitrary bytes.
dravo_add_fuzzer(text_conversion_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_conversion_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/text_conversion_fuzzer)
