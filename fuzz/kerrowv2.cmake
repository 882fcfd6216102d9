# The KerrowV2 hall packets: the adapter's readers, its network player and the game window's
# dispatch (with a recording game client), and the server side's readers.
dravo_add_fuzzer(kerrowv2_packets_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrowv2_packets_fuzzer.cpp
  LIBS dravo-kv2-adapter dravo-kv2-fake-client kerrowv2-server
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kerrowv2_packets_fuzzer)
