vidarro_add_test(tst_panelsummaries SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_panelsummaries.cpp LIBS vidarro_state)
