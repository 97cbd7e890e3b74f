# Key expressions: compiled from text over a record layout, evaluated on
# raw record bytes.
add_library(xbase_keys key_expr.cpp)
target_link_libraries(xbase_keys PUBLIC xbase_base)

add_executable(xbase_keys_tests key_expr_test.cpp)
target_link_libraries(xbase_keys_tests xbase_keys test_support GTest::gtest_main)
target_compile_definitions(xbase_keys_tests PRIVATE VELDRANO_SHARED_DIR="${VELDRANO_SHARED_DIR}")
gtest_discover_tests(xbase_keys_tests)
