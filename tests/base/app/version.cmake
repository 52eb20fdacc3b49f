vidarro_add_test(tst_version SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_version.cpp LIBS vidarro_core)
