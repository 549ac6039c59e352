# `cpack -G ZIP` in the Windows build: pelk-launcher-<version>-win64.zip, a
# folder with the launcher, the modules it loads from beside itself and a
# short text for its users, all side by side as they go into the AutoCAD
# folder.
configure_file(${PROJECT_SOURCE_DIR}/src/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION ${PELK_PROGRAM_DESTINATION})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME pelk-launcher)
set(CPACK_PACKAGE_VENDOR Pelk)
set(CPACK_PACKAGE_FILE_NAME pelk-launcher-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
