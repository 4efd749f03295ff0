add_executable(zolt ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(zolt PRIVATE zolt_program zolt_commands zolt_bbs zolt_outside zolt_archivers zolt_startup zolt_screen zolt_video
  zolt_dos zolt_shell)
set_target_properties(zolt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
