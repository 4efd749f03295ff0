# zdos: runs one DOS command line through the program's shell, so that site
# scripts can call the built-in commands.
add_executable(zdos ${CMAKE_CURRENT_SOURCE_DIR}/zdos.cpp)
target_link_libraries(zdos PRIVATE zolt_bbs zolt_outside zolt_archivers zolt_shell zolt_dos)
set_target_properties(zdos PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
