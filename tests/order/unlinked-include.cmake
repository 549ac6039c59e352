# The links of one library, publish, as pelk_write_library_links writes them,
# whose sources include a header of files, a library it does not link.
set(PELK_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../src")
set(PELK_BUILT_FOLDERS publish)
list(APPEND PELK_TARGETS_publish pelk_publish)
list(APPEND PELK_DIRS_publish ${CMAKE_CURRENT_LIST_DIR})
list(APPEND PELK_LINKED_publish core install)
list(APPEND PELK_REACHED_publish core install platform net sysquery sign)
