# The kv2 rules: move counting from the start position and replaying the master games.
if(TARGET dravo-kv2-rules-testing)
  dravo_add_bench(kv2_rules_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kv2_rules_bench.cpp
    LIBS dravo-kv2-rules-testing)
endif()
