# The kv2 game flow: the reader of game records (and the writer on what it accepts).
dravo_add_fuzzer(kv2_mxq_reader_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_mxq_reader_fuzzer.cpp
  LIBS dravo-kv2-client-testing
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kv2_mxq_reader_fuzzer)
# A loaded client fed sequences of game messages with frames between them.
dravo_add_fuzzer(kv2_client_messages_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_client_messages_fuzzer.cpp
  LIBS dravo-kv2-client-testing
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kv2_client_messages_fuzzer)
