vidarro_add_test(tst_progressparsing SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_progressparsing.cpp LIBS vidarro_driver)
vidarro_add_test(tst_runrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_runrecords.cpp LIBS vidarro_driver)
vidarro_add_test(tst_batchdriver SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_batchdriver.cpp LIBS vidarro_driver)
vidarro_add_test(tst_linehandler SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_linehandler.cpp LIBS vidarro_driver)
