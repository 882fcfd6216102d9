# The Vantor engine: the back panel description ("back.txt").
dravo_add_fuzzer(vantor_back_text_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vantor_back_text_fuzzer.cpp
  LIBS dravo-vantor
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/vantor_back_text_fuzzer)
