#!/usr/bin/env bash
# The Windows lane: the whole program cross-built with mingw-w64 against a
# Windows Qt made from Debian's source (scripts/build-windows-qt.sh, built
# once and cached), every test of the core, the platform and the window run
# under Wine, then the NSIS installer made, installed silently and its
# program checked from outside on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 locales nsis googletest \
  dpkg-dev ninja-build perl qt6-base-dev qt6-base-dev-tools fonts-noto-cjk fonts-wine \
  xvfb openbox xdotool xclip imagemagick
jobs=${JOBS:-$(nproc)}

started=$SECONDS
qt=$(./scripts/build-windows-qt.sh --jobs "$jobs")
echo "windows-lane: Windows Qt in $qt ($((SECONDS - started)) s)"

build=build-windows
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
# No crash dialog or debugger: with winedbg a crashing test can exit 0.
export WINEDLLOVERRIDES="winedbg.exe=d"
# Wine takes its ANSI code page from LC_ALL: 932, as on a Japanese system.
# The locale must exist too, or Wine cannot map a Japanese file name to the
# disk; it is made in the build folder, leaving the system's locales alone.
mkdir -p "$build/locale"
[ -d "$build/locale/ja_JP.UTF-8" ] || localedef -i ja_JP -f UTF-8 "$build/locale/ja_JP.UTF-8"
japanese=(env LOCPATH="$PWD/$build/locale" LC_ALL=ja_JP.UTF-8)
export SORVANTA_WINE_DRIVES=1
# The test programs find Qt's, QScintilla's and the mingw runtime's DLLs
# where they were built; the installed program has them beside it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$qt/lib");$(windows_path "$runtime");$(windows_path "$pthread")"

# A build folder of the lane before it built the window linked the C++
# runtime statically; that choice stays in its cache, so it starts afresh.
if grep -qs -- '-static-libstdc++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DSORVANTA_WINDOWS_QT="$qt" \
  -DSORVANTA_GTEST_SOURCE=/usr/src/googletest -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$jobs"

# A prefix with a CD-ROM drive d: and a floppy drive a:, written before the
# server that reads them starts. Neither has a disc in it: their folders do
# not exist.
mkdir -p "$WINEPREFIX"
# A server left running on the prefix (a test run by hand) has the wrong
# locale or display, and a second persistent one cannot start.
wineserver -k 2>/dev/null || true
wineserver -w
"${japanese[@]}" wineserver -p
"${japanese[@]}" wineboot -i >/dev/null 2>&1
# The user's folders (the desktop a folder browser starts in, the documents)
# stay in the prefix, not links to the home folder a test could write into.
find "$WINEPREFIX/drive_c/users/$(id -un)" -maxdepth 1 -type l -exec sh -c 'rm "$1" && mkdir "$1"' _ {} \;
rm -rf "$WINEPREFIX/drive_d" "$WINEPREFIX/drive_a"
ln -sfn ../drive_d "$WINEPREFIX/dosdevices/d:"
ln -sfn ../drive_a "$WINEPREFIX/dosdevices/a:"
wine reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Wine\Drives' /v a: /d floppy /f >/dev/null 2>&1
wineserver -k
"${japanese[@]}" wineserver -p
# Start the prefix's services now: started by the first test, they would hold
# ctest's output pipe open and every test would wait on it.
"${japanese[@]}" wineboot >/dev/null 2>&1
trap 'wineserver -k || true' EXIT

# One CPU: Wine ran about five times faster here pinned than spread out.
(cd "$build" && "${japanese[@]}" taskset -c 0 ctest --output-on-failure -E '^dpi[0-9]+\.')

# The window on Wine's desktop: a display with a window manager, given to a
# server started afresh, as Wine's desktop takes its display when the server
# starts.
display_file=$(mktemp)
exec 7>"$display_file"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
trap 'wineserver -k || true; kill "${wm:-}" "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
export DISPLAY=:$(head -n 1 "$display_file")
openbox >/dev/null 2>&1 &
wm=$!
wineserver -k || true
wineserver -w
"${japanese[@]}" wineserver -p
"${japanese[@]}" wineboot >/dev/null 2>&1
(cd "$build" && "${japanese[@]}" taskset -c 0 ctest --output-on-failure -R '^dpi[0-9]+\.')
kill "$wm" "$xvfb" 2>/dev/null || true
unset DISPLAY
"${japanese[@]}" ./scripts/check-windows-installer.sh "$build"
