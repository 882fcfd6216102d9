# The Tolvic end of the table server: its reading of the hosts' frames, and the core behind.
dravo_add_fuzzer(tolvic_end_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_end_fuzzer.cpp
  LIBS tolvic-table-end
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_end_fuzzer)
