# The argument builders driving the real ffmpeg; results checked with the real ffprobe.
vidarro_add_test(tst_builders_integration SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_builders_integration.cpp
    LIBS vidarro_builders LABELS integration)
