# The links of the platform's library as pelk_write_library_links would write
# them if it also built the sources of its sub-folder common/.
set(PELK_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../src")
set(PELK_BUILT_FOLDERS platform)
list(APPEND PELK_TARGETS_platform pelk_platform)
list(APPEND PELK_DIRS_platform ${PELK_SOURCE_ROOT}/platform ${PELK_SOURCE_ROOT}/platform/common)
