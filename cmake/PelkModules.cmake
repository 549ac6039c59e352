# pelk_add_loaded_module(<module> SOURCE <file> IMPLEMENTATION <library>
#                        DEFINE <macro>)
# Builds a module that the launcher loads from its own folder on first use,
# installs it beside the executable, and tells pelk_platform_modules its
# file name through <macro>. Whoever runs the logic needs it built beside
# them: the modules are listed in the global property PELK_LOADED_MODULES.
function(pelk_add_loaded_module module)
  cmake_parse_arguments(ARG "" "SOURCE;IMPLEMENTATION;DEFINE" "" ${ARGN})
  add_library(${module} MODULE ${ARG_SOURCE})
  set_target_properties(${module} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${module} PRIVATE ${ARG_IMPLEMENTATION})
  install(TARGETS ${module} LIBRARY DESTINATION ${PELK_PROGRAM_DESTINATION})
  target_compile_definitions(pelk_platform_modules PRIVATE ${ARG_DEFINE}="$<TARGET_FILE_NAME:${module}>")
  set_property(GLOBAL APPEND PROPERTY PELK_LOADED_MODULES ${module})
endfunction()
