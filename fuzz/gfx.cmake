# Picture readers (outside bytes: skins, faces, packs).
foreach(format png jpeg bmp tga)
  dravo_add_fuzzer(gfx_${format}_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_${format}_fuzzer.cpp
    LIBS dravo-platform
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/gfx_${format}_fuzzer)
endforeach()

# The format sniffer in front of the readers: any bytes, whichever reader it picks.
dravo_add_fuzzer(gfx_image_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_image_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/gfx_image_fuzzer)
