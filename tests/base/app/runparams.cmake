vidarro_add_test(tst_runparamsparser SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runparamsparser.cpp LIBS vidarro_filelist)
