# console_editor: the word-wrapping text editor (text model and its view over
# the console's screen and keyboard).
add_library(console_editor editor_text.cpp editor.cpp)
target_include_directories(console_editor PUBLIC ${CMAKE_SOURCE_DIR}/runtime)
target_link_libraries(console_editor PUBLIC console)

add_executable(editor_tests editor_text_test.cpp editor_test.cpp)
target_link_libraries(editor_tests console_editor GTest::gtest_main)
gtest_discover_tests(editor_tests)
