vidarro_add_test(tst_fontchoice SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontchoice.cpp LIBS vidarro_core)
