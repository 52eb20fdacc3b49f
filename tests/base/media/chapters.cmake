vidarro_add_test(tst_chapterreader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chapterreader.cpp
    LIBS vidarro_media)
