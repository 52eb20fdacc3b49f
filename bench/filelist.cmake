vidarro_add_bench(bench_filelist_add_folder SOURCES ${CMAKE_CURRENT_LIST_DIR}/filelist/bench_add_folder.cpp
    LIBS vidarro_filelist)
vidarro_add_bench(bench_filelist_quick_analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/filelist/bench_quick_analysis.cpp
    LIBS vidarro_filelist)
