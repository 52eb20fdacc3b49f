vidarro_add_test(tst_profiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_profiles.cpp LIBS vidarro_state)
