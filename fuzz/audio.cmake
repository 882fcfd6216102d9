# Sound file readers (WAV chunks, OGG pages and Vorbis).
dravo_add_fuzzer(fuzz_audio
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_fuzz.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_audio)
target_include_directories(fuzz_audio PRIVATE ${PROJECT_SOURCE_DIR})
