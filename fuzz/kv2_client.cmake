# The kv2 game client's readers of outside text: the hall's view-command texts, GBK text
# drawn, measured and added to the text and list boxes, and characters typed into the chat
# input.
foreach(target kv2_view_command_fuzzer kv2_text_fuzzer kv2_gfx_edit_fuzzer)
  dravo_add_fuzzer(${target}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp
    LIBS dravo-kv2-client-testing
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
endforeach()
