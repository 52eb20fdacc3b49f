vidarro_add_test(tst_extfileinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_extfileinfo.cpp LIBS vidarro_filelist)
