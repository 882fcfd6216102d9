# The tolvic board's move rules: perft from the start position.
dravo_add_bench(tolvic_rules_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_rules_bench.cpp
                LIBS dravo-tolvic-rules-testing)
