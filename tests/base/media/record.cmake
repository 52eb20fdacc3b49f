vidarro_add_test(tst_videofileinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_videofileinfo.cpp
    LIBS vidarro_media)
