#!/usr/bin/env bash
# Builds Qt (qtbase) and QScintilla for 64-bit Windows (mingw-w64, posix
# threads) from Debian's own source of the very versions the host uses, once:
# the result is kept in a cache folder keyed by the versions, the compiler and
# the configure options, and later runs only print its path. The Windows lane
# hands that path to CMake as CMAKE_PREFIX_PATH.
#
#   scripts/build-windows-qt.sh [--jobs N]     prints the install prefix
#
# SORVANTA_WINDOWS_QT_CACHE names the cache folder (default
# ~/.cache/sorvanta-windows-qt). The system's apt configuration is left
# alone: the sources come through a private source list and state folder.
set -euo pipefail
jobs=$(nproc)
[ "${1:-}" = --jobs ] && jobs=${2:?--jobs needs a number}

qt_source=qt6-base
qt_version=6.4.2+dfsg-10
qsci_source=qscintilla2
qsci_version=2.13.3+dfsg-3
mirror=http://deb.debian.org/debian
suite=bookworm
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
target=x86_64-w64-mingw32

# Core, Gui, Widgets, PrintSupport (QScintilla prints) and Test with the
# Windows and offscreen platform plugins; the rest of qtbase is not needed.
# Direct2D stays on: Gui's DirectWrite font engine is built only with it. The
# third-party libraries are Qt's own copies: there are none for mingw on the
# host. Debian's repack removed wintab, which tablet events need.
qt_options=(
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF
  -DFEATURE_testlib=ON -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=ON
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)
# The library alone, as Debian's libqscintilla2-qt6 builds it.
qsci_options=(CONFIG+=release CONFIG-=debug_and_release)

compiler_version=$("$target-g++-posix" -dumpfullversion)
recipe="$qt_source $qt_version $qsci_source $qsci_version $target-g++-posix $compiler_version ${qt_options[*]} ${qsci_options[*]}"
key="qt-${qt_version%%+*}-qscintilla-${qsci_version%%+*}-$(printf '%s' "$recipe" | sha256sum | cut -c1-12)"
cache=${SORVANTA_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorvanta-windows-qt}
prefix="$cache/$key"
mkdir -p "$cache"

# One build of a key at a time: CI and a developer may start it together.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
say() { echo "build-windows-qt: $*" >&2; }
say "building Qt $qt_version and QScintilla $qsci_version for $target into $prefix"
started=$SECONDS
work="$cache/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"

# A private apt: its own source list, lists and archive, nothing of the
# system's read or written.
printf 'deb-src [signed-by=%s] %s %s main\n' "$keyring" "$mirror" "$suite" >"$work/apt/sources.list"
apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/none"
     -o Dir::State="$work/apt" -o Dir::State::Lists="$work/apt/lists" -o Dir::State::status=/dev/null
     -o Dir::Cache="$work/apt" -o Dir::Cache::Archives="$work/apt/archives" -o APT::Sandbox::User="$(id -un)"
     -q)
apt-get "${apt[@]}" update >&2
(cd "$work/src" && apt-get "${apt[@]}" source --download-only "$qt_source=$qt_version" "$qsci_source=$qsci_version" >&2)

# apt checked the .dsc against the signed index; each file is checked here
# against the .dsc's own checksums before it is unpacked.
check_dsc() {
  local dsc=$1 sum size name count=0
  while read -r sum size name; do
    [ -n "$name" ] || continue
    echo "$sum  $name" | (cd "$work/src" && sha256sum --quiet -c -) || { say "$name does not match $dsc"; exit 1; }
    count=$((count + 1))
  done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$work/src/$dsc")
  [ "$count" -gt 0 ] || { say "$dsc lists no checksums"; exit 1; }
}
check_dsc "${qt_source}_$qt_version.dsc"
check_dsc "${qsci_source}_$qsci_version.dsc"
# Unpacking applies Debian's patches. (It cannot check the uploaders'
# signatures without their keys; the archive's signature was checked.)
(cd "$work/src" && dpkg-source -x "${qt_source}_$qt_version.dsc" qtbase &&
  dpkg-source -x "${qsci_source}_$qsci_version.dsc" qscintilla) >"$work/unpack.log" 2>&1 ||
  { tail -20 "$work/unpack.log" >&2; exit 1; }

cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $target-gcc-posix)
set(CMAKE_CXX_COMPILER $target-g++-posix)
set(CMAKE_RC_COMPILER $target-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$target "$prefix")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
EOF
# The host's Qt gives moc, rcc and uic.
cmake -G Ninja -S "$work/src/qtbase" -B "$work/qt-build" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >"$work/qt-configure.log" 2>&1 ||
  { tail -40 "$work/qt-configure.log" >&2; exit 1; }
cmake --build "$work/qt-build" -j "$jobs" >"$work/qt-build.log" 2>&1 || { tail -40 "$work/qt-build.log" >&2; exit 1; }
cmake --install "$work/qt-build" >"$work/qt-install.log" 2>&1 || { tail -20 "$work/qt-install.log" >&2; exit 1; }
say "Qt built in $((SECONDS - started)) s"

# QScintilla with the Windows Qt's qmake (a wrapper of the host's). The
# mkspec names the compiler by the device option CROSS_COMPILE, and the
# unsuffixed names must be the posix-thread compilers Qt was built with.
# Only the library and its headers are installed: its qmake feature file
# would go into the host's Qt.
echo "CROSS_COMPILE = $target-" >>"$prefix/mkspecs/qdevice.pri"
mkdir -p "$work/tools" "$work/qsci-build"
ln -s "$(command -v "$target-gcc-posix")" "$work/tools/$target-gcc"
ln -s "$(command -v "$target-g++-posix")" "$work/tools/$target-g++"
(cd "$work/qsci-build" && export PATH="$work/tools:$PATH" &&
  "$prefix/bin/qmake" "$work/src/qscintilla/src/qscintilla.pro" "${qsci_options[@]}" &&
  make -j "$jobs" && make install_target install_header) >"$work/qsci-build.log" 2>&1 ||
  { tail -40 "$work/qsci-build.log" >&2; exit 1; }

echo "$recipe" >"$prefix/recipe.txt"
touch "$prefix/.complete"
rm -rf "$work"
say "done in $((SECONDS - started)) s"
echo "$prefix"
