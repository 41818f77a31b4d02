# dvq1's forms over section_core: the program, its drawing primitives and
# its tests.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
file(GLOB section_form_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h ${CMAKE_CURRENT_SOURCE_DIR}/draw_func.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/draw_func.h)
list(FILTER section_form_sources EXCLUDE REGEX "_test\\.cpp$")
add_library(section_forms STATIC ${section_form_sources})
target_include_directories(section_forms PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(section_forms PUBLIC kit platform_qt section_core)

add_executable(dvq1 main.cpp)
target_link_libraries(dvq1 PRIVATE section_forms)
suite_program(dvq1)

file(GLOB section_form_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/draw_func_test.cpp)
add_unit_test(section_forms_test ${section_form_tests} LIBS section_forms Qt6::Test SQLite::SQLite3
  DEPENDS section_tables)
target_compile_definitions(section_forms_test PRIVATE DVQ1_DIR="${SUITE_DIR}/dvq1")
