# Cross-builds Sorvanta with mingw-w64 (posix threads) and runs what it
# builds under Wine. SORVANTA_WINDOWS_QT names the Windows Qt that
# scripts/build-windows-qt.sh made; without it only the core and the Qt-free
# platform build (SORVANTA_CORE_ONLY). The C++ runtime stays in its DLLs, as
# Qt's own DLLs use it: one runtime in the process, not two.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORVANTA_WINDOWS_QT)
if(SORVANTA_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${SORVANTA_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${SORVANTA_WINDOWS_QT})
  # Qt's moc, rcc and uic are the host's.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# How install rules find the DLLs a Windows program needs.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND x86_64-w64-mingw32-objdump)
