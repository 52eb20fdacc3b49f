vidarro_add_test(tst_settingsstate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settingsstate.cpp LIBS vidarro_state vidarro_builders)
