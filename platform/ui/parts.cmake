# Self-contained modules of the window layer (keyboard tables and key state,
# cursor files, window marks): pure units without window code, built on
# their own until the layer's library takes them in.
pkg_check_modules(UI_PARTS_CAIRO REQUIRED IMPORTED_TARGET cairo)

add_library(platform_ui_parts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_marks.cpp)
set_target_properties(platform_ui_parts PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(platform_ui_parts PUBLIC platform_win PkgConfig::UI_PARTS_CAIRO)

# The window mark tests need a second process holding a mark.
add_executable(ui_parts_mark_helper ${CMAKE_CURRENT_LIST_DIR}/tests/parts/mark_helper.cpp)
target_link_libraries(ui_parts_mark_helper PRIVATE platform_ui_parts)
set_target_properties(ui_parts_mark_helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

file(GLOB UI_PARTS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/parts/*_test.cpp)
pelk_add_tests(ui_parts_tests platform SOURCES ${UI_PARTS_TEST_SOURCES} LIBS platform_ui_parts)
if(TARGET ui_parts_tests)
  add_dependencies(ui_parts_tests ui_parts_mark_helper)
  target_compile_definitions(ui_parts_tests PRIVATE UI_PARTS_MARK_HELPER="$<TARGET_FILE:ui_parts_mark_helper>")
endif()
