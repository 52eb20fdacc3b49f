vidarro_add_test(tst_encodingparams SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encodingparams.cpp LIBS vidarro_core)
