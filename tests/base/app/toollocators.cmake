vidarro_add_test(tst_toollocators SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_toollocators.cpp LIBS vidarro_core)
