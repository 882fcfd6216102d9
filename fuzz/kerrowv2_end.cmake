# The KerrowV2 end of the table server: its decoding of the hosts' frames, and the core behind.
dravo_add_fuzzer(kerrowv2_end_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrowv2_end_fuzzer.cpp
  LIBS kerrowv2-table-end
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kerrowv2_end_fuzzer)
