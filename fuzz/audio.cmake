# Sound file readers (WAV chunks, OGG pages and Vorbis).
dravo_add_fuzzer(audio_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/audio_fuzzer)
