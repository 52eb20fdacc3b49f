vidarro_add_bench(bench_driver_lines SOURCES ${CMAKE_CURRENT_LIST_DIR}/driver/LineHandlerBench.cpp LIBS vidarro_driver)
target_include_directories(bench_driver_lines PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
