# Skin resource readers: zip packs with traditional encryption, and the resource script.
if(TARGET dravo-hge)
  dravo_add_fuzzer(fuzz_hge_resources
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_resources_fuzz.cpp
    LIBS dravo-hge
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_hge_resources)
endif()
