# The kv2 board scene's skin layout: its text readers, and the layout load over skin ini text
# in a hosted client (needs the generated skin).
dravo_add_fuzzer(kv2_layout_text_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_layout_text_fuzzer.cpp
  LIBS dravo-kv2-client
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kv2_layout_text_fuzzer)
dravo_add_fuzzer(kv2_layout_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_layout_fuzzer.cpp
  LIBS dravo-kv2-client-testing
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/kv2_layout_fuzzer)
if(TARGET kv2_layout_fuzzer)
  add_dependencies(kv2_layout_fuzzer skins)
endif()
