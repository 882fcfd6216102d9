# The table server's frame reader, with the plain end and the core behind it.
dravo_add_fuzzer(table_frames_fuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_frames_fuzzer.cpp
  LIBS dravo-table-server
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/table_frames_fuzzer)
