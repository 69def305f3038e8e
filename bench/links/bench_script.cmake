target_link_libraries(${name} PRIVATE corvel_platform_script Qt6::Core)
