# game_package(<target> DIR <folder> [DEPS <targets...>])
#
# One static library per package folder (engine/core -> engine_core), built from every .cpp
# in that folder, with the project root as include path so that code includes
# "engine/core/GameObject.h". When tests/<folder> holds .cpp files they become the test
# executable <target>_tests, registered with CTest test by test.
function(game_package target)
  cmake_parse_arguments(P "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${P_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${P_DEPS})
  else()
    # A package of headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${P_DEPS})
  endif()

  if(GAME_BUILD_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${P_DIR}/*.cpp")
    if(test_sources)
      add_executable(${target}_tests ${test_sources})
      target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest GTest::gtest_main GTest::gmock)
      target_compile_definitions(${target}_tests PRIVATE
        GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GAME_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
      gtest_discover_tests(${target}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endif()
  endif()
endfunction()
