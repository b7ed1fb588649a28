# The Windows program's icon, version information and manifest, made from
# the project's version. sorvanta_add_windows_resources(target) links them.
# The icon is made from the packaged PNGs (8 bits a channel) with icoutils:
#   icotool -c -o sorvanta.ico 16.png 24.png 32.png 48.png 64.png 128.png -r 256.png
set(SORVANTA_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/resources/windows/sorvanta.ico)
set(SORVANTA_WINDOWS_MANIFEST ${PROJECT_BINARY_DIR}/sorvanta.manifest)
set(SORVANTA_WINDOWS_RC ${PROJECT_BINARY_DIR}/sorvanta.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/sorvanta.manifest.in ${SORVANTA_WINDOWS_MANIFEST} @ONLY)
if(MSVC)
  # The MSVC linker embeds a manifest listed among the sources itself.
  set(SORVANTA_RC_MANIFEST "")
else()
  set(SORVANTA_RC_MANIFEST "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${SORVANTA_WINDOWS_MANIFEST}\"")
endif()
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/sorvanta.rc.in ${SORVANTA_WINDOWS_RC} @ONLY)

function(sorvanta_add_windows_resources target)
  target_sources(${target} PRIVATE ${SORVANTA_WINDOWS_RC})
  if(MSVC)
    target_sources(${target} PRIVATE ${SORVANTA_WINDOWS_MANIFEST})
  endif()
endfunction()
