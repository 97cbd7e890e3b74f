# File checks: tables and their indexes read byte by byte, independently of
# the engine's navigation.
add_library(xbase_check check.cpp)
target_link_libraries(xbase_check PUBLIC xbase xbase_index xbase_keys)

add_executable(xbase_check_tests check_test.cpp)
target_link_libraries(xbase_check_tests xbase_check test_support GTest::gtest_main)
target_compile_definitions(xbase_check_tests PRIVATE VELDRANO_SHARED_DIR="${VELDRANO_SHARED_DIR}")
gtest_discover_tests(xbase_check_tests)
