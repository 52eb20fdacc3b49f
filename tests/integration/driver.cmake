vidarro_add_test(tst_driverheadless SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_driverheadless.cpp LIBS vidarro_base
    TIMEOUT 900 LABELS integration)
target_compile_definitions(tst_driverheadless PRIVATE VIDARRO_EXE="$<TARGET_FILE:vidarro>")
add_dependencies(tst_driverheadless vidarro)
