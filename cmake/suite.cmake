# suite: what build/suite/ holds as installed (the programs, the solver
# libraries, the tables, the help file and the sound) and nothing else; the
# run command builds it alone, without the tests. suite_part(TARGET...) adds
# to it.
add_custom_target(suite)
function(suite_part)
  add_dependencies(suite ${ARGN})
endfunction()

# add_solver(NAME EXPORT src...): a solver library NAME.so in suite/solvers,
# exporting only the one routine EXPORT.
function(add_solver name export)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${SUITE_SOLVER_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE solver_common)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  suite_part(${name})
endfunction()

# add_unit_test(NAME src... [LIBS lib...]): a GoogleTest binary registered with CTest.
# Tests that load solvers find them in SOLVER_DIR.
function(add_unit_test name)
  cmake_parse_arguments(T "" "" "LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
  target_compile_definitions(${name} PRIVATE SOLVER_DIR="${SUITE_SOLVER_DIR}")
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  # The listing runs at build time, on a machine the build itself loads.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 300
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_program(TARGET SOLVER...): install a program into suite/<target>/ with
# the solver libraries it loads beside it.
function(suite_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_DIR}/${target})
  suite_part(${target})
  foreach(lib ${ARGN})
    add_dependencies(${target} ${lib})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${lib}> ${SUITE_DIR}/${target}/)
  endforeach()
endfunction()

# Precompiled headers: the Qt Widgets, GoogleTest and standard library headers
# the forms and tests include take about half of each file's compile time.
# Each target gets its own header, built with its flags (a sanitized build
# gets a sanitized one). ccache caches these builds only with the sloppiness
# below, which it needs for them alone.
option(DVQ_PRECOMPILE_HEADERS "Precompile the Qt, GoogleTest and standard headers" ON)
set(suite_std_headers <algorithm> <cmath> <cstdint> <exception> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <sstream> <string> <vector>)
set(suite_qt_headers <QApplication> <QComboBox> <QImage> <QKeyEvent> <QLineEdit> <QListWidget>
  <QMouseEvent> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton> <QString>
  <QTimer> <QWidget>)

# suite_precompile(TARGET [QT] [TEST]): precompile the standard headers, with
# QT the Qt Widgets ones, with TEST GoogleTest's (and QtTest's with QT).
function(suite_precompile target)
  cmake_parse_arguments(P "QT;TEST" "" "" ${ARGN})
  if(NOT DVQ_PRECOMPILE_HEADERS OR NOT TARGET ${target})
    return()
  endif()
  set(headers ${suite_std_headers})
  if(P_QT)
    list(APPEND headers ${suite_qt_headers})
  endif()
  if(P_TEST)
    list(APPEND headers <gtest/gtest.h>)
    if(P_QT)
      list(APPEND headers <QTest>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache$")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${launcher})
  endif()
endfunction()
