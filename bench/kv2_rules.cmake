# The kv2 rules: move counting from the start position and replaying the master games.
dravo_add_bench(kv2_rules_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_rules_bench.cpp
  LIBS dravo-kv2-rules-testing)
