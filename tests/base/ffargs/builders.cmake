vidarro_add_test(tst_builders_filters SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_builders_filters.cpp LIBS vidarro_builders)
vidarro_add_test(tst_builders_video SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_builders_video.cpp LIBS vidarro_builders)
vidarro_add_test(tst_builders_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_builders_audio.cpp LIBS vidarro_builders)
