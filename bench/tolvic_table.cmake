# A master game through the table: the tolvic plug-in against the robot on the Tolvic end.
dravo_add_bench(tolvic_table_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_table_bench.cpp
                LIBS dravo-tolvic-sim tolvic-table-end dravo-testsupport)
if(TARGET tolvic_table_bench)
  add_dependencies(tolvic_table_bench dravo-tolvic skins)
endif()
