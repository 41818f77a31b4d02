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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_program(TARGET SOLVER...): install a program into suite/<target>/ with
# the solver libraries it loads beside it.
function(suite_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_DIR}/${target})
  foreach(lib ${ARGN})
    add_dependencies(${target} ${lib})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${lib}> ${SUITE_DIR}/${target}/)
  endforeach()
endfunction()
