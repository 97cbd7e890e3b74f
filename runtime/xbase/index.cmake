# NTX-layout index files: page codec, B-tree, one-pass build, sharing.
add_library(xbase_index ntx_page.cpp ntx_tree.cpp ntx_tree_change.cpp ntx_build.cpp ntx_index.cpp)
target_link_libraries(xbase_index PUBLIC xbase_keys xbase_base)

add_executable(xbase_index_tests ntx_page_test.cpp ntx_tree_test.cpp ntx_build_test.cpp ntx_samples_test.cpp ntx_shared_test.cpp ntx_index_test.cpp)
target_link_libraries(xbase_index_tests xbase_index test_support GTest::gtest_main)
target_compile_definitions(xbase_index_tests PRIVATE VELDRANO_SHARED_DIR="${VELDRANO_SHARED_DIR}")
gtest_discover_tests(xbase_index_tests)
