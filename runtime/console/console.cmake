# console: screen model, code page 850, keyboard, back ends, GET/READ, hot keys.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)

add_library(console
  colour.cpp screen.cpp console.cpp picture.cpp field_edit.cpp
  get.cpp read.cpp scripted_backend.cpp key_sequences.cpp terminal_backend.cpp)
target_include_directories(console PUBLIC ${CMAKE_SOURCE_DIR}/runtime)
target_link_libraries(console PUBLIC rtcommon PRIVATE PkgConfig::NCURSESW)

add_executable(console_demo console_demo.cpp)
target_link_libraries(console_demo console)

add_executable(console_tests
  colour_test.cpp screen_test.cpp keyboard_test.cpp
  get_number_test.cpp get_text_test.cpp get_date_test.cpp read_test.cpp hot_key_test.cpp
  key_sequences_test.cpp)
target_link_libraries(console_tests console GTest::gtest_main)
gtest_discover_tests(console_tests)

add_test(NAME console_terminal_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.sh $<TARGET_FILE:console_demo>)
set_tests_properties(console_terminal_test PROPERTIES ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
