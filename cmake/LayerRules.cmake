# What each library may include, checked when the build is configured: the
# core includes neither Qt nor platform/ nor ui/, platform/ never includes ui/,
# the Qt-free half of platform/ includes no Qt, and ui/ includes no
# operating-system header. A stray include stops the configure with the file
# and line, before anything compiles.
function(sorvanta_forbid_includes target_dir regex what)
  file(GLOB_RECURSE sources "${target_dir}/*.h" "${target_dir}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(line MATCHES "${regex}")
        message(FATAL_ERROR "${source}: ${what}: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()
