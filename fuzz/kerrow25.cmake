# The Kerrow25 host: its own messages (users, room, chat, money, host codes), read and applied.
dravo_add_fuzzer(kerrow25_host_messages_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrow25_host_messages_fuzzer.cpp
  LIBS kerrow25
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kerrow25_host_messages_fuzzer)
