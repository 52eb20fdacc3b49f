vidarro_add_bench(bench_media SOURCES ${CMAKE_CURRENT_LIST_DIR}/media/bench_media.cpp LIBS vidarro_media)
