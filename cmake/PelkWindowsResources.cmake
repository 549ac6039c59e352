# pelk_add_windows_resources(<target>)
# Gives the Windows executable <target> the launcher's icon, its version
# information (the project's version) and its application manifest, from
# src/windows.
enable_language(RC)
function(pelk_add_windows_resources target)
  set(PELK_WINDOWS_RESOURCES ${PROJECT_SOURCE_DIR}/src/windows)
  set(PELK_LAUNCHER_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PELK_WINDOWS_RESOURCES}/pelk-launcher.manifest ${PELK_LAUNCHER_MANIFEST} @ONLY)
  configure_file(${PELK_WINDOWS_RESOURCES}/pelk-launcher.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${PELK_WINDOWS_RESOURCES}/pelk-launcher.ico ${PELK_LAUNCHER_MANIFEST})
endfunction()
