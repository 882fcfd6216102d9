# The icon and cursor file reader (window icons named by skins, resource modules' icons).
dravo_add_fuzzer(gfx_ico_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_ico_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/gfx_ico_fuzzer)
