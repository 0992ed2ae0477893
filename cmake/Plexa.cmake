# Helpers shared by the project's CMake files.

# plexa_library(NAME DIR LIBS...) builds every .cpp of src/DIR (and its subfolders) into one
# static library. Sources are globbed so that a new unit needs no CMake edit.
function(plexa_library name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${PLEXA_ROOT}/src/${dir}/*.cpp" "${PLEXA_ROOT}/src/${dir}/*.h" "${PLEXA_ROOT}/src/${dir}/*.ui")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PLEXA_ROOT}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# plexa_tests(DIR LIBS...) makes one test program per tests/DIR/test_*.cpp, so that one unit's
# suite builds and runs on its own. Every test runs offscreen with the project's fonts.
function(plexa_tests dir)
  file(GLOB _tests CONFIGURE_DEPENDS "${PLEXA_ROOT}/tests/${dir}/test_*.cpp")
  file(GLOB _support CONFIGURE_DEPENDS "${PLEXA_ROOT}/tests/support/*.cpp")
  foreach(_t IN LISTS _tests)
    get_filename_component(_n "${_t}" NAME_WE)
    set(_exe "${dir}_${_n}")
    add_executable(${_exe} "${_t}" ${_support})
    target_include_directories(${_exe} PRIVATE "${PLEXA_ROOT}/tests")
    target_link_libraries(${_exe} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
    if(dir MATCHES "^(app|dialogs|framedialogs|templates|results)$")
      target_compile_definitions(${_exe} PRIVATE PLEXA_TEST_WIDGETS=1)
    endif()
    target_compile_definitions(${_exe} PRIVATE
      PLEXA_TEST_DATA="${PLEXA_ROOT}/tests/data"
      PLEXA_EXAMPLES="${PLEXA_ROOT}/examples"
      PLEXA_ROOT_DIR="${PLEXA_ROOT}"
      PLEXA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
    gtest_discover_tests(${_exe}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()
