# pelk_httplib: cpp-httplib, the HTTP server of the tests, the benchmarks and
# the demo. The one place that decides where it comes from: on Windows the
# header-only httplib.h of its source release, found through
# PELK_HTTPLIB_INCLUDE_DIR; elsewhere the system's compiled library (Debian:
# libcpp-httplib-dev), whose flags must match the ones it was built with.
add_library(pelk_httplib INTERFACE)
if(WIN32)
  find_path(PELK_HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  target_include_directories(pelk_httplib INTERFACE ${PELK_HTTPLIB_INCLUDE_DIR})
  target_link_libraries(pelk_httplib INTERFACE ws2_32)
else()
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  find_package(Threads REQUIRED)
  target_link_libraries(pelk_httplib INTERFACE PkgConfig::CPP_HTTPLIB Threads::Threads)
endif()
