# GoogleTest: Debian's package for native builds; for a cross build, Debian's source tree
# (package googletest) built inside the build tree with the cross compiler.
set(QUANTIX_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest source tree to build instead of find_package")
if(QUANTIX_GTEST_SOURCE_DIR)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${QUANTIX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own CMake names the targets GTest::gtest, GTest::gmock, ...
    foreach(lib gtest gtest_main gmock gmock_main)
        target_compile_options(${lib} PRIVATE -w)
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)
