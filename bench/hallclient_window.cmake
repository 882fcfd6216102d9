# dravo-hall / dravo-pellum: master games through the game module and through the real window's
# clicks, and the IsValidMove path of a click and the cursor.
dravo_add_bench(hallclient_window_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hallclient_window_bench.cpp
  LIBS dravo-hallclient-window-testing dravo-testsupport)
