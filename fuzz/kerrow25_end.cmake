# The Kerrow25 end of the table server: its reading of the hall and pellum clients' frames,
# and the core behind.
dravo_add_fuzzer(kerrow25_end_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrow25_end_fuzzer.cpp
  LIBS kerrow25-table-end
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kerrow25_end_fuzzer)
