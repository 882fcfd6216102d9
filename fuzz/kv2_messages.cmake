# The readers of the kv2 game messages, and what the client does with what they accept.
dravo_add_fuzzer(kv2_messages_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_messages_fuzzer.cpp
  LIBS dravo-kv2-rules
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kv2_messages_fuzzer)
