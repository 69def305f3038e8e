target_link_libraries(${name} PRIVATE corvel_platform_pivot corvel_platform_export)
target_compile_definitions(${name} PRIVATE CORVEL_BENCH_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
