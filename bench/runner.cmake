vidarro_add_bench(bench_runner SOURCES ${CMAKE_CURRENT_LIST_DIR}/runner/bench_runner.cpp LIBS vidarro_runner)
