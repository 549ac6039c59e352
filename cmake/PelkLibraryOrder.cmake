# The order of the libraries under src/, written once: each folder, then the
# folders directly below it. A folder may include and link only what is
# below it, directly or further down; the library_order test checks both
# against the sources and the links (cmake/CheckLibraryOrder.cmake). Every
# folder with sources is a library of its own.
#
# The platform's interfaces stand at its root, at the bottom; the folders
# that implement them (posix or win, with common and modules) stand above
# them and come to whoever links the root at link time only, after it on the
# link line ($<LINK_ONLY:...>), which hands on no headers.
set(PELK_LIBRARY_ORDER
  "platform:"
  "platform/common: platform"
  "platform/modules: platform"
  "platform/curl: platform/common"
  "platform/libzip: platform/common"
  "platform/sodium: platform/common"
  "platform/posix: platform/common platform/modules"
  "platform/win: platform/common platform/modules"
  "platform/qt: platform"
  "platform/win/qt: platform/qt platform/win"
  "files: platform"
  "net: platform"
  "sysquery: platform"
  "sign: platform"
  "core: files net sysquery sign"
  "install: core"
  "dialogs: core"
  "dialogs/qt: dialogs platform/qt"
  "dialogs/qt/webdialog: dialogs/qt"
  "shell: install dialogs"
  "shell/qt: shell dialogs/qt dialogs/qt/webdialog"
  "publish: install platform/libzip"
)

# Headers a folder includes from above without linking them: the entry
# points of the modules that platform loads at run time, so that their
# libraries cost nothing until they are used.
set(PELK_LOADED_MODULE_HEADERS
  "platform/modules: platform/curl/HttpModule.h platform/libzip/ZipModule.h platform/sodium/CryptoModule.h"
)

# pelk_write_library_links(<file>)
# Writes, for the library order check, what the targets under src/ are built
# from and linked with: per folder, the directories of its sources, the
# folders it links directly, and the folders whose headers its links make
# available (public links, followed down). Call it once every target under
# src/ has its links.
function(pelk_write_library_links file)
  _pelk_targets_under(${PROJECT_SOURCE_DIR}/src targets)
  set(content "set(PELK_SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n")
  set(folders)
  foreach(target IN LISTS targets)
    _pelk_target_folder(${target} folder)
    if(folder STREQUAL "")
      continue()  # the launcher's main.cpp stands above every library
    endif()
    list(APPEND folders ${folder})
    _pelk_source_dirs(${target} dirs)
    _pelk_linked_folders(${target} linked)
    _pelk_reached_folders(${target} reached)
    string(APPEND content
      "list(APPEND PELK_TARGETS_${folder} ${target})\n"
      "list(APPEND PELK_DIRS_${folder} ${dirs})\n"
      "list(APPEND PELK_LINKED_${folder} ${linked})\n"
      "list(APPEND PELK_REACHED_${folder} ${reached})\n")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  string(APPEND content "set(PELK_BUILT_FOLDERS ${folders})\n")
  file(WRITE ${file} "${content}")
endfunction()

# pelk_export_folder_headers()
# Hands each target under src/ the headers of its own folder, and nothing
# more: "folder/..." of another library is found only through linking it.
# Each folder gets an include root of its own in the build tree, holding a
# link to the folder under its name. Call it once every target under src/
# exists.
function(pelk_export_folder_headers)
  _pelk_targets_under(${PROJECT_SOURCE_DIR}/src targets)
  foreach(target IN LISTS targets)
    _pelk_target_folder(${target} folder)
    if(folder STREQUAL "")
      continue()
    endif()
    string(REPLACE "/" "-" root_name "${folder}")
    set(root ${PROJECT_BINARY_DIR}/include-roots/${root_name})
    if(NOT EXISTS ${root}/${folder})
      cmake_path(GET folder PARENT_PATH parent)
      file(MAKE_DIRECTORY ${root}/${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${root})
    else()
      target_include_directories(${target} PUBLIC ${root})
    endif()
  endforeach()
endfunction()

function(_pelk_targets_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _pelk_targets_under(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folder of target relative to src/, or empty for src/ itself and for
# whatever is not a target defined under src/.
function(_pelk_target_folder target out)
  set(folder "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT imported)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
      if(folder MATCHES "^\\.\\.")
        set(folder "")
      endif()
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(_pelk_source_dirs target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(src_root ${PROJECT_SOURCE_DIR}/src)
  set(dirs ${dir})
  foreach(source IN LISTS sources)
    # C++ sources only: resources may sit in a folder of their own.
    if(NOT source MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(GET path PARENT_PATH parent)
    cmake_path(IS_PREFIX src_root "${parent}" NORMALIZE under_src)
    if(under_src)
      list(APPEND dirs ${parent})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Plain target names only: a $<LINK_ONLY:...> entry links without handing
# on the library's headers.
function(_pelk_folders_of items out)
  set(folders)
  foreach(item IN LISTS ${items})
    _pelk_target_folder("${item}" folder)
    if(NOT folder STREQUAL "")
      list(APPEND folders ${folder})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(_pelk_linked_folders target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  _pelk_folders_of(links folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(_pelk_reached_folders target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND queue ${more})
    endif()
  endwhile()
  _pelk_folders_of(seen folders)
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
