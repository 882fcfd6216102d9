# The engine's ini value readers over every value an arbitrary ini file holds.
dravo_add_fuzzer(hge_ini_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hge_ini_fuzzer.cpp
  LIBS dravo-hge
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/hge_ini_fuzzer)
