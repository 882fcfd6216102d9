# The profile (ini) parser and editor over arbitrary bytes.
dravo_add_fuzzer(profile_text_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_text_fuzz.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/profile_text_fuzz)

# The registry store file: a store that parses formats and parses back to the same keys.
dravo_add_fuzzer(registry_store_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry_store_fuzz.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/registry_store_fuzz)

# Outside names resolved with the stay-inside flag never land outside the base directory.
dravo_add_fuzzer(path_resolve_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/path_resolve_fuzz.cpp
  LIBS dravo-platform
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/path_resolve_fuzz)
