include(GoogleTest)

# The platform the window tests show their windows on: off the screen where
# Qt has that, and on Windows (Wine on a display) the system's own windows.
if(WIN32)
  set(PELK_TEST_QPA_PLATFORM windows)
else()
  set(PELK_TEST_QPA_PLATFORM offscreen)
endif()

# pelk_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>]
#               [GUI [WEB_DIALOGS [DRAWN_PAGE]]] [LOCKS <resources...>])
# Builds one GoogleTest executable and registers its cases with CTest. GUI
# tests, labelled window, get a QApplication on PELK_TEST_QPA_PLATFORM and the
# main window's fixture; WEB_DIALOGS ones also show the web page dialogs in their own
# process, and are left out where the build has no such dialogs. DRAWN_PAGE
# ones wait for a page the browser has drawn, which Wine's browser control
# never does: they are labelled window_drawn_page instead, which the Windows
# preset's run under Wine leaves out and a Windows machine runs. LOCKS names
# machine-wide things the cases change, such as acad_process for tests that
# start or look for a process named acad.exe; CTest never runs two holders at
# once.
function(pelk_add_test name)
  cmake_parse_arguments(ARG "GUI;WEB_DIALOGS;DRAWN_PAGE" "" "SOURCES;LIBRARIES;LOCKS" ${ARGN})
  if(ARG_GUI AND NOT TARGET pelk_form1_fixture)
    return()
  endif()
  if(ARG_WEB_DIALOGS AND NOT TARGET pelk_in_process_dialogs)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pelk_test_support ${ARG_LIBRARIES})
  if(ARG_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE pelk_form1_fixture pelk_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(ARG_WEB_DIALOGS)
    target_link_libraries(${name} PRIVATE pelk_in_process_dialogs)
    if(TARGET pelk-webdialog)
      add_dependencies(${name} pelk-webdialog)
    endif()
  endif()
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=${PELK_TEST_QPA_PLATFORM}" TIMEOUT 300)
  if(ARG_DRAWN_PAGE)
    list(APPEND properties LABELS window_drawn_page)
  elseif(ARG_GUI)
    list(APPEND properties LABELS window)
  endif()
  if(ARG_LOCKS)
    list(APPEND properties RESOURCE_LOCK "${ARG_LOCKS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${properties})
endfunction()
