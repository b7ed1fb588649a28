# Sorvanta on Windows: one folder holding the program, the Qt libraries that
# windeployqt puts beside it, the licence and the README, and an NSIS
# installer of that folder. The caller installs the program file itself as
# sorvanta.exe at the top of the folder.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME LICENSE.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

# windeployqt comes with Qt's own installer, beside qmake; Debian has none.
if(TARGET Qt6::qmake)
  get_target_property(_qmake Qt6::qmake IMPORTED_LOCATION)
  get_filename_component(_qt_bin "${_qmake}" DIRECTORY)
endif()
find_program(SORVANTA_WINDEPLOYQT windeployqt HINTS ${_qt_bin})
if(SORVANTA_WINDEPLOYQT)
  message(STATUS "Install: windeployqt (${SORVANTA_WINDEPLOYQT}) puts Qt beside the program")
  install(CODE "
    execute_process(COMMAND \"${SORVANTA_WINDEPLOYQT}\" --release --compiler-runtime --no-system-d3d-compiler
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/sorvanta.exe\"
                    RESULT_VARIABLE _deployed)
    if(NOT _deployed EQUAL 0)
      message(FATAL_ERROR \"windeployqt failed: \${_deployed}\")
    endif()")
else()
  message(STATUS "Install: no windeployqt; the Qt libraries are not put beside the program")
endif()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Sorvanta)
set(CPACK_PACKAGE_VENDOR "The Sorvanta developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Make a text list of a folder's contents")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Sorvanta)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Sorvanta)
set(CPACK_PACKAGE_EXECUTABLES sorvanta Sorvanta)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_PACKAGE_NAME Sorvanta)
set(CPACK_NSIS_DISPLAY_NAME Sorvanta)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME sorvanta.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/windows/sorvanta.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/windows/sorvanta.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit Unicode installer for a 64-bit program: it runs where the program
# runs, with no 32-bit layer needed.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
include(CPack)
