# dravo-hall / dravo-pellum rules engine: perft from the start position.
dravo_add_bench(hallclient_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hallclient_bench.cpp
  LIBS dravo-hallclient-module dravo-hallclient-logic-testing)
