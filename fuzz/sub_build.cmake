# The fuzz targets inside the main build: their own clang build (fuzz/CMakeLists.txt) in
# <build>/fuzz, made with the rest, and its tests run by the main build's ctest.
include(ExternalProject)
find_program(NORVEL_FUZZ_CXX NAMES clang++ clang++-14 REQUIRED)
set(fuzz_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
if(NOT fuzz_launcher)
  find_program(NORVEL_FUZZ_CCACHE ccache)
  if(NORVEL_FUZZ_CCACHE)
    set(fuzz_launcher ${NORVEL_FUZZ_CCACHE})
  endif()
endif()
ExternalProject_Add(norvel_fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${NORVEL_FUZZ_CXX} -DCMAKE_CXX_COMPILER_LAUNCHER=${fuzz_launcher}
  # One compile at a time: the step holds one of the main build's jobs.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j1
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# Until the sub-build is configured, a test says that it is not.
set(fuzz_tests ${CMAKE_BINARY_DIR}/fuzz_tests.cmake)
file(WRITE ${fuzz_tests}
  "if(EXISTS \"${CMAKE_BINARY_DIR}/fuzz/CTestTestfile.cmake\")\n"
  "  include(\"${CMAKE_BINARY_DIR}/fuzz/CTestTestfile.cmake\")\n"
  "else()\n"
  "  add_test(Fuzz.NOT_BUILT \"${CMAKE_BINARY_DIR}/fuzz/not-built-yet\")\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${fuzz_tests})
