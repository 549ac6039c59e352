# GoogleTest and GoogleMock compiled for the target from the sources that
# Debian's googletest package installs; they name their targets GTest::gtest
# and so on, as find_package(GTest) does on the build machine.
set(PELK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${PELK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
