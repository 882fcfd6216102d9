# The tolvic board window and image buttons drawing from the generated skin.
dravo_add_bench(tolvic_ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_ui_bench.cpp
                LIBS dravo-tolvic-ui)
if(TARGET tolvic_ui_bench)
  target_compile_definitions(tolvic_ui_bench PRIVATE DRAVO_SKIN_ROOT="${CMAKE_BINARY_DIR}/skins")
  add_dependencies(tolvic_ui_bench skins)
endif()
