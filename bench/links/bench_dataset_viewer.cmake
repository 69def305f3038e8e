target_link_libraries(${name} PRIVATE corvel_documents)
