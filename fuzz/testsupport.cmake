# The readers of the tools' and tests' inputs: FEN, coordinate moves, master-game files.
dravo_add_fuzzer(testsupport_readers_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testsupport_readers_fuzzer.cpp
  LIBS dravo-testsupport
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/testsupport_readers_fuzzer)
