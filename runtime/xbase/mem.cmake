# Memory-variable files (.MEM): the settings file of the system.
add_library(xbase_mem mem_file.cpp)
target_link_libraries(xbase_mem PUBLIC xbase_base)

add_executable(xbase_mem_tests mem_file_test.cpp)
target_link_libraries(xbase_mem_tests xbase_mem test_support GTest::gtest_main)
target_compile_definitions(xbase_mem_tests PRIVATE VELDRANO_SHARED_DIR="${VELDRANO_SHARED_DIR}")
gtest_discover_tests(xbase_mem_tests)
