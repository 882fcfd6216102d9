# The profile (ini) parser and editor over arbitrary bytes.
dravo_add_fuzzer(files_profile_text_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_profile_text_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/files_profile_text_fuzzer)

# The registry store file: a store that parses formats and parses back to the same keys.
dravo_add_fuzzer(registry_store_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry_store_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/registry_store_fuzzer)

# Outside names resolved with the stay-inside flag never land outside the base directory.
dravo_add_fuzzer(files_path_resolve_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_path_resolve_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/files_path_resolve_fuzzer)

# The version block: a description file's bytes become a block that every query reads
# within its bounds; arbitrary blocks are read within the size they declare.
dravo_add_fuzzer(files_version_block_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_version_block_fuzzer.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/files_version_block_fuzzer)
