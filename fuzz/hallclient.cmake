# dravo-hall / dravo-pellum: the game module's message handling and the .xq record reader.
dravo_add_fuzzer(hallclient_messages_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hallclient_messages_fuzzer.cpp
  LIBS dravo-hallclient-module
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/hallclient_messages_fuzzer)
dravo_add_fuzzer(hallclient_xq_record_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hallclient_xq_record_fuzzer.cpp
  LIBS dravo-hallclient-logic
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/hallclient_xq_record_fuzzer)
