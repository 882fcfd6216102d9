# The tolvic board's road for moves from the server: any bytes as a run of arriving moves.
dravo_add_fuzzer(tolvic_remote_move_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_remote_move_fuzzer.cpp
  LIBS dravo-tolvic-rules-testing
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_remote_move_fuzzer)

# The game events through the table view (stub host), and the server's link frame reader.
dravo_add_fuzzer(tolvic_game_events_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_game_events_fuzzer.cpp
  LIBS dravo-tolvic-client
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_game_events_fuzzer)
dravo_add_fuzzer(tolvic_link_frames_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_link_frames_fuzzer.cpp
  LIBS dravo-tolvic-sim
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_link_frames_fuzzer)
