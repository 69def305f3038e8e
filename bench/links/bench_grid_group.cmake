target_link_libraries(${name} PRIVATE corvel_platform_model)
