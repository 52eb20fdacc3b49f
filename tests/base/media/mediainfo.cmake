vidarro_add_test(tst_mediainfopass SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mediainfopass.cpp
    LIBS vidarro_media)
