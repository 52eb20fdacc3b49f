# Runs the built program itself, so it depends on it.
vidarro_add_test(tst_cli_version SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_version.cpp LIBS Qt6::Core)
target_compile_definitions(tst_cli_version PRIVATE VIDARRO_EXE="$<TARGET_FILE:vidarro>")
add_dependencies(tst_cli_version vidarro)
