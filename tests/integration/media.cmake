vidarro_add_test(tst_mediaprobe SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mediaprobe.cpp
    LIBS vidarro_media LABELS integration)
