# The readers of the kv2 game messages, and what the client does with what they accept.
if(TARGET dravo-kv2-rules)
  dravo_add_fuzzer(kv2_messages
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kv2_messages_fuzz.cpp
    LIBS dravo-kv2-rules
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/kv2_messages)
endif()
