vidarro_add_test(tst_filelistmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filelistmodel.cpp LIBS vidarro_filelist)
vidarro_add_test(tst_findfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_findfiles.cpp LIBS vidarro_filelist)
vidarro_add_test(tst_filelistcolumns SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filelistcolumns.cpp LIBS vidarro_filelist)
