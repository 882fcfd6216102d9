# The tolvic board's road for moves from the server: any bytes as a run of arriving moves.
dravo_add_fuzzer(tolvic_remote_move_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_remote_move_fuzzer.cpp
  LIBS dravo-tolvic-rules-testing
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_remote_move_fuzzer)
