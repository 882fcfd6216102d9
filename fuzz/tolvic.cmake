# dravo-tolvic: the game events through the table view, and the server's link frame reader.
dravo_add_fuzzer(tolvic_game_events_fuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tolvic_game_events_fuzzer.cpp
  LIBS dravo-tolvic-client
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tolvic_game_events_fuzzer)
dravo_add_fuzzer(tolvic_link_frames_fuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tolvic_link_frames_fuzzer.cpp
  LIBS dravo-tolvic-sim
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/tolvic_link_frames_fuzzer)
