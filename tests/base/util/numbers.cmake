vidarro_add_test(tst_numbers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_numbers.cpp LIBS vidarro_core)
