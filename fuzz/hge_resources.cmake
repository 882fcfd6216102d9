# Skin resource readers: zip packs with traditional encryption, and the resource script.
dravo_add_fuzzer(hge_resources_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_resources_fuzzer.cpp
  LIBS dravo-hge
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/hge_resources_fuzzer)
