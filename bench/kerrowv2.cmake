# One game message (hall packet 306) from the host's network thread to the game client's
# OnGameMessage, through the hall adapter loaded in the simulated host (test plug-in).
dravo_add_bench(kerrowv2_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kerrowv2_bench.cpp
  LIBS kerrowv2-sim kerrowv2-server)
if(TARGET kerrowv2_bench)
  add_dependencies(kerrowv2_bench dravo-kv2-test-plugin)
  target_compile_definitions(kerrowv2_bench PRIVATE
    KV2_TEST_PLUGIN="$<TARGET_FILE:dravo-kv2-test-plugin>")
endif()
