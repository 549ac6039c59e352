# pelk_check_update_key(KEY <base64 line> REQUIRED <bool> ALLOW_UNSIGNED <bool>)
# Checks the update key a launcher is built with. A key must be the base64
# line of a minisign public key file (56 characters, "RW..."). Without a key
# the launcher installs unsigned packages: that is an error where a key is
# required (the release preset) unless unsigned builds are allowed on purpose,
# and a warning everywhere else.
function(pelk_check_update_key)
  cmake_parse_arguments(ARG "" "KEY;REQUIRED;ALLOW_UNSIGNED" "" ${ARGN})
  if(NOT "${ARG_KEY}" STREQUAL "")
    if(NOT "${ARG_KEY}" MATCHES "^RW[A-Za-z0-9+/]+$")
      message(FATAL_ERROR "PELK_UPDATE_PUBLIC_KEY is not a minisign public key line (RW...): ${ARG_KEY}")
    endif()
    string(LENGTH "${ARG_KEY}" length)
    if(NOT length EQUAL 56)
      message(FATAL_ERROR "PELK_UPDATE_PUBLIC_KEY must be the 56-character line of a minisign .pub file, "
                          "not ${length} characters")
    endif()
    return()
  endif()
  if(ARG_REQUIRED AND NOT ARG_ALLOW_UNSIGNED)
    message(FATAL_ERROR "No PELK_UPDATE_PUBLIC_KEY: this launcher would install update packages without "
                        "checking who made them. Give the key line of the publisher's pelk.pub "
                        "(-DPELK_UPDATE_PUBLIC_KEY=RW...), or -DPELK_ALLOW_UNSIGNED=ON for a build that "
                        "accepts unsigned packages on purpose.")
  endif()
  message(WARNING "No PELK_UPDATE_PUBLIC_KEY: updates are not authenticated; this launcher installs "
                  "whatever package the update server holds.")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # cmake -DKEY=... -DREQUIRED=... -DALLOW_UNSIGNED=... -P PelkUpdateKey.cmake
  pelk_check_update_key(KEY "${KEY}" REQUIRED "${REQUIRED}" ALLOW_UNSIGNED "${ALLOW_UNSIGNED}")
endif()
