# The program's tests that need separate processes or a real terminal: two
# stations on one directory, and the built program in a pseudo-terminal.
add_executable(program_stations_tests program_stations_test.cpp)
target_link_libraries(program_stations_tests shell_program test_office GTest::gtest_main)
gtest_discover_tests(program_stations_tests PROPERTIES TIMEOUT 60)

add_executable(program_terminal_tests program_terminal_test.cpp)
target_link_libraries(program_terminal_tests GTest::gtest_main)
target_compile_definitions(program_terminal_tests PRIVATE
  VELDRANO_EXE="$<TARGET_FILE:veldrano>"
  VELDRANO_DATA_EXE="$<TARGET_FILE:veldrano-data>")
add_dependencies(program_terminal_tests veldrano veldrano-data)
gtest_discover_tests(program_terminal_tests PROPERTIES TIMEOUT 120)
