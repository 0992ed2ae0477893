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
# The shared test pieces are built once: the support sources into one library, the test main twice
# (with and without a widget application), so that a new test program costs only its own file.
function(plexa_test_support)
  file(GLOB _support CONFIGURE_DEPENDS "${PLEXA_ROOT}/tests/support/*.cpp")
  list(FILTER _support EXCLUDE REGEX ".*/test_main\\.cpp$")
  add_library(plexa_test_support STATIC ${_support})
  target_link_libraries(plexa_test_support PUBLIC plexa_platform GTest::gtest GTest::gmock)
  add_library(plexa_test_main STATIC "${PLEXA_ROOT}/tests/support/test_main.cpp")
  add_library(plexa_test_main_widgets STATIC "${PLEXA_ROOT}/tests/support/test_main.cpp")
  target_link_libraries(plexa_test_main PUBLIC plexa_platform GTest::gtest)
  target_link_libraries(plexa_test_main_widgets PUBLIC plexa_ui GTest::gtest)
  target_compile_definitions(plexa_test_main_widgets PRIVATE PLEXA_TEST_WIDGETS=1)
  foreach(_lib plexa_test_support plexa_test_main plexa_test_main_widgets)
    plexa_test_paths(${_lib})
  endforeach()
endfunction()

function(plexa_test_paths target)
  target_include_directories(${target} PRIVATE "${PLEXA_ROOT}/tests")
  target_compile_definitions(${target} PRIVATE
    PLEXA_TEST_DATA="${PLEXA_ROOT}/tests/data"
    PLEXA_EXAMPLES="${PLEXA_ROOT}/examples"
    PLEXA_ROOT_DIR="${PLEXA_ROOT}"
    PLEXA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
endfunction()

function(plexa_tests dir)
  file(GLOB _tests CONFIGURE_DEPENDS "${PLEXA_ROOT}/tests/${dir}/test_*.cpp")
  if(dir MATCHES "^(app|dialogs|framedialogs|templates|results)$")
    set(_main plexa_test_main_widgets)
  else()
    set(_main plexa_test_main)
  endif()
  foreach(_t IN LISTS _tests)
    get_filename_component(_n "${_t}" NAME_WE)
    set(_exe "${dir}_${_n}")
    add_executable(${_exe} "${_t}")
    plexa_test_paths(${_exe})
    # The test main first: its main() must come from the library before the support pieces.
    target_link_libraries(${_exe} PRIVATE ${_main} plexa_test_support ${ARGN} GTest::gtest GTest::gmock)
    gtest_discover_tests(${_exe}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()
