# The tolvic record reader: any bytes as a ".rqm" file.
dravo_add_fuzzer(tolvic_record_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tolvic_record_fuzzer.cpp
  LIBS dravo-tolvic-rules
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tolvic_record_fuzzer)
