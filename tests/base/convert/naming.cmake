vidarro_add_test(tst_outputnaming SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_outputnaming.cpp LIBS vidarro_filelist)
