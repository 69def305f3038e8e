target_link_libraries(${name} PRIVATE corvel_shell Qt6::Core)
