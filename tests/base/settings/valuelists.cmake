vidarro_add_test(tst_valuelists SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_valuelists.cpp LIBS vidarro_state)
