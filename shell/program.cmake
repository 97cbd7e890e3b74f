# The program: start-up, settings, data files, main menu, family loop and
# the choice of a family and a declarant; the veldrano executable and the
# program's scripted-screen tests.
target_link_libraries(shell PUBLIC xbase_mem)

add_library(shell_program
  data_setup.cpp settings_io.cpp startup.cpp title.cpp main_menu.cpp family_loop.cpp
  family_select.cpp declarant_select.cpp)
target_link_libraries(shell_program PUBLIC shell store)

add_executable(veldrano veldrano_main.cpp)
target_link_libraries(veldrano shell_program)

add_executable(program_tests program_test.cpp family_test.cpp)
target_link_libraries(program_tests shell_program store_shipped GTest::gtest_main)
target_compile_definitions(program_tests PRIVATE VELDRANO_SHARED_DIR="${VELDRANO_SHARED_DIR}")
gtest_discover_tests(program_tests)
