# The kv2 game flow: a master game through the hosted client from the server's messages to
# the saved record.
dravo_add_bench(kv2_flow_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kv2_flow_bench.cpp
  LIBS dravo-kv2-client-testing)
if(TARGET kv2_flow_bench)
  add_dependencies(kv2_flow_bench skins)
endif()
