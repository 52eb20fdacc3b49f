vidarro_add_test(tst_qepmeminifile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qepmeminifile.cpp LIBS vidarro_core)
