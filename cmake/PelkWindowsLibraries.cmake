# The libraries of the Windows build that Debian has no mingw-w64 package of,
# cross-built by scripts/build-windows-deps.
#
# libzip for the Windows build: PkgConfig::LIBZIP from the static libzip
# that scripts/build-windows-deps cross-builds into PELK_WINDOWS_LIBZIP.
# Without it the ZIP extractor and its tests are left out.
set(PELK_WINDOWS_LIBZIP "${PROJECT_SOURCE_DIR}/build/windows-libzip" CACHE PATH
    "Prefix of libzip cross-built for Windows")
find_library(PELK_WINDOWS_LIBZIP_LIBRARY NAMES libzip.a zip
             PATHS "${PELK_WINDOWS_LIBZIP}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(PELK_WINDOWS_ZLIB_LIBRARY NAMES libz.a z)
if(PELK_WINDOWS_LIBZIP_LIBRARY AND PELK_WINDOWS_ZLIB_LIBRARY)
  add_library(PkgConfig::LIBZIP STATIC IMPORTED)
  set_target_properties(PkgConfig::LIBZIP PROPERTIES
    IMPORTED_LOCATION "${PELK_WINDOWS_LIBZIP_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${PELK_WINDOWS_LIBZIP}/include"
    INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
    INTERFACE_LINK_LIBRARIES "${PELK_WINDOWS_ZLIB_LIBRARY};advapi32")
  set(LIBZIP_FOUND TRUE)
else()
  message(STATUS "No libzip for Windows in ${PELK_WINDOWS_LIBZIP}: building without the ZIP extractor")
  set(LIBZIP_FOUND FALSE)
endif()

# libsodium: PkgConfig::SODIUM from the static libsodium in PELK_WINDOWS_LIBSODIUM.
set(PELK_WINDOWS_LIBSODIUM "${PROJECT_SOURCE_DIR}/build/windows-libsodium" CACHE PATH
    "Prefix of libsodium cross-built for Windows")
find_library(PELK_WINDOWS_SODIUM_LIBRARY NAMES libsodium.a
             PATHS "${PELK_WINDOWS_LIBSODIUM}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELK_WINDOWS_SODIUM_LIBRARY)
  message(FATAL_ERROR "No libsodium for Windows in ${PELK_WINDOWS_LIBSODIUM}: run scripts/build-windows-deps")
endif()
add_library(PkgConfig::SODIUM STATIC IMPORTED)
set_target_properties(PkgConfig::SODIUM PROPERTIES
  IMPORTED_LOCATION "${PELK_WINDOWS_SODIUM_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${PELK_WINDOWS_LIBSODIUM}/include"
  INTERFACE_COMPILE_DEFINITIONS SODIUM_STATIC
  INTERFACE_LINK_LIBRARIES advapi32)
