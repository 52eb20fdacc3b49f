vidarro_add_test(tst_runner_splitters SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runner_splitters.cpp LIBS vidarro_runner)
vidarro_add_test(tst_runner_cmdline SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runner_cmdline.cpp LIBS vidarro_runner)
