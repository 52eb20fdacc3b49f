vidarro_add_test(tst_probeoutputparser SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_probeoutputparser.cpp
    LIBS vidarro_media)
