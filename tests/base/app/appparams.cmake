vidarro_add_test(tst_appparams SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_appparams.cpp LIBS vidarro_core)
