# Sorvanta on Windows: one folder holding the program, the DLLs it needs,
# the licence and the README, and an NSIS installer of that folder. The
# caller installs the program itself at the top of the folder.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME LICENSE.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

# The DLLs the program loads, found in the imports of the installed program
# and of the Qt plugins it needs, and put beside it: Qt's, QScintilla's and
# the mingw runtime's. The rest are Windows's own.
foreach(_plugin Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
  if(NOT TARGET ${_plugin})
    message(FATAL_ERROR "Install: the Windows Qt has no ${_plugin}")
  endif()
endforeach()
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
set(_dll_dirs $<TARGET_FILE_DIR:Qt6::Core>)
if(QSCINTILLA_LIBRARY)
  get_filename_component(_qsci_dir "${QSCINTILLA_LIBRARY}" DIRECTORY)
  list(APPEND _dll_dirs ${_qsci_dir})
endif()
if(MINGW)
  foreach(_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                    OUTPUT_VARIABLE _found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(_found "${_found}" DIRECTORY)
    list(APPEND _dll_dirs "${_found}")
  endforeach()
endif()
if(NOT CMAKE_HOST_WIN32)
  # CMake looks a DLL up by its lower-case name, which a case-sensitive file
  # system does not find (Qt6Core.dll): lower-case links lead to them, and
  # each link's target is what is installed.
  set(_links ${PROJECT_BINARY_DIR}/dll-links)
  file(MAKE_DIRECTORY ${_links})
  get_target_property(_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(_qt_bin "${_core}" DIRECTORY)
  file(GLOB _dlls ${_qt_bin}/*.dll ${_qsci_dir}/*.dll)
  foreach(_dll ${_dlls})
    get_filename_component(_name "${_dll}" NAME)
    string(TOLOWER "${_name}" _name)
    file(CREATE_LINK "${_dll}" "${_links}/${_name}" SYMBOLIC)
  endforeach()
  list(PREPEND _dll_dirs ${_links})
endif()
install(CODE "
  set(_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  # The DLLs an earlier install put beside the program would be found first,
  # and conflict with the build's own: those this install finds are put back.
  file(GLOB _earlier \"\${_installed}/*.dll\")
  list(FILTER _earlier INCLUDE REGEX
       \"/([Qq]t6[A-Za-z]+|qscintilla2_qt6|lib(stdc\\\\+\\\\+-6|gcc_s_seh-1|winpthread-1))\\\\.dll$\")
  if(_earlier)
    file(REMOVE \${_earlier})
  endif()
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"\${_installed}/sorvanta.exe\"
    MODULES \"\${_installed}/platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>\"
            \"\${_installed}/styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>\"
    DIRECTORIES ${_dll_dirs}
    PRE_INCLUDE_REGEXES \"^qt6[a-z]+\\\\.dll$\" \"^qscintilla2_qt6\\\\.dll$\"
                        \"^lib(stdc\\\\+\\\\+-6|gcc_s_seh-1|winpthread-1)\\\\.dll$\"
    PRE_EXCLUDE_REGEXES \".*\"
    RESOLVED_DEPENDENCIES_VAR _dlls
    UNRESOLVED_DEPENDENCIES_VAR _missing)
  if(_missing)
    message(FATAL_ERROR \"The program needs DLLs that were not found: \${_missing}\")
  endif()
  foreach(_dll \${_dlls})
    file(REAL_PATH \"\${_dll}\" _file)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE SHARED_LIBRARY FILES \"\${_file}\")
  endforeach()
  # Stripped, the program and its DLLs take less than half the room.
  file(GLOB_RECURSE _binaries \"\${_installed}/*.exe\" \"\${_installed}/*.dll\")
  foreach(_binary \${_binaries})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${_binary}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")
# Beside the program, Qt finds its plugins by itself; qt.conf makes the
# folder Qt's prefix for the rest, so Qt's own Japanese (its dialogs'
# buttons) is found in translations/. A cross-built Qt has none of its own:
# the .qm files are the same on every system, so the host's serve.
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf "[Paths]\nPrefix=.\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION .)
find_file(SORVANTA_QT_JAPANESE qtbase_ja.qm PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
          /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(SORVANTA_QT_JAPANESE)
  install(FILES ${SORVANTA_QT_JAPANESE} DESTINATION translations)
else()
  message(STATUS "Install: no qtbase_ja.qm; Qt's own dialogs speak English")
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
