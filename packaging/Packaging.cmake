# Sorvanta as a desktop program: the desktop entry, the icons in the hicolor
# theme, the AppStream metainfo, and a Debian package of it all.
set(SORVANTA_APP_ID org.sorvanta.Sorvanta)

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${SORVANTA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${SORVANTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/sorvanta-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SORVANTA_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/sorvanta.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SORVANTA_APP_ID}.svg)
# Debian's form of the licence, the manual page and the changelog, the last
# two compressed as Debian wants them: best compression and no time stamp, so
# that two builds give the same bytes.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvanta)
set(_gzipped)
foreach(pair "sorvanta.1;sorvanta.1.gz" "changelog;changelog.Debian.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${target}
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source} > ${CMAKE_BINARY_DIR}/${target}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND _gzipped ${CMAKE_BINARY_DIR}/${target})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/sorvanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvanta)

# A package built here closes no Debian bug: there is no request to package it.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sorvanta)
# A stripped program keeps no compiler notes either, as Debian's own
# packages strip them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sorvanta\")
  endif()")
# A commented example of the optional file that adds patterns to the type
# groups; nothing reads it where it is installed.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/docs/examples/表示拡張子.ini"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvanta/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvanta)
set(CPACK_PACKAGE_VENDOR "The Sorvanta developers")
set(CPACK_PACKAGE_CONTACT "The Sorvanta developers <developers@sorvanta.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make a plain-text list of a folder's contents")
# CPack puts the summary in front as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sorvanta turns the contents of one folder into a plain-text listing: the
names of its sub-folders, or of its files of one type group (pictures,
music, archives, video, office documents, or all), one a line.
.
Lines can be numbered, carry the folder path, leave out extensions or cut
leading characters. The listing goes to the clipboard and can be saved as a
text file named after the folder. The window speaks Japanese; the command
sorvanta --list prints the same listing without a window.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)
# Library dependencies come from what the program links; the font is what
# makes its Japanese captions readable.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG plugins draw the scalable window icon; Qt's own Japanese
# translations make its dialogs and menus speak as the window does.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libqt6svg6, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
