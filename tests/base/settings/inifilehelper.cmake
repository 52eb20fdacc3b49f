vidarro_add_test(tst_inifilehelper SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inifilehelper.cpp LIBS vidarro_state)
