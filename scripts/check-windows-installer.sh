#!/usr/bin/env bash
# Makes the NSIS installer of a Windows build with makensis, installs it
# silently under Wine and checks the installed program as a user meets it,
# from outside: started in a folder on Xvfb under a window manager, it shows
# a window titled Sorvanta of its client size, puts the folder's listing on
# the clipboard, writes the export file in the code page and, closed, its
# settings file in %APPDATA%\Sorvanta. Then it is uninstalled. Run by the
# Windows lane, with its WINEPREFIX and Japanese locale; a screenshot of the
# window is left in the build folder.
set -euo pipefail
build=${1:?usage: check-windows-installer.sh <windows build folder>}
cd "$build"
rm -f Sorvanta-*-win64.exe
cpack -G NSIS >/dev/null
installer=$(ls Sorvanta-*-win64.exe)

fail() { echo "check-windows-installer: $*" >&2; exit 1; }
program_files=$(wine cmd /c 'echo %ProgramFiles%' 2>/dev/null | tr -d '\r')
app_data=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
folder="$program_files\\Sorvanta"
unix_folder=$(winepath -u "$folder" 2>/dev/null)
unix_settings=$(winepath -u "$app_data\\Sorvanta" 2>/dev/null)
# What an earlier run that stopped halfway left: the installer would ask
# to uninstall it first, which a silent install cannot answer.
rm -rf "$unix_folder" "$unix_settings"
wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvanta' /f >/dev/null 2>&1 || true
wine reg delete 'HKLM\Software\Sorvanta' /f >/dev/null 2>&1 || true

# The installed program finds everything beside it: nothing of the build's
# WINEPATH may help it.
env -u WINEPATH wine "$installer" /S
for file in sorvanta.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qscintilla2_qt6.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            LICENSE.txt README.md Uninstall.exe; do
  [ -f "$unix_folder/$file" ] || fail "$file is not installed in $folder"
done

# A display of its own with a window manager, so the window has a frame and
# a close is asked for as a user asks.
work=$(mktemp -d)
exec 8>"$work/display"
Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
openbox >/dev/null 2>&1 &
wm=$!
# Wine's desktop takes its display when the prefix's server starts: a server
# started without one would keep every window off this display.
wineserver -k || true
wineserver -w
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program's window once it shows. Searched again and again rather than
# with --sync: a window Wine makes and drops meanwhile ends a search with
# BadWindow, and one failed search is not a missing window.
sorvanta_window() {
  for _ in $(seq 600); do
    found=$(xdotool search --onlyvisible --name "^Sorvanta\$" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
}

# The clipboard's text once it is `$1`, as Wine hands it to X, or what it
# held last.
clipboard_when() {
  held=
  for _ in $(seq 100); do
    held=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
    [ "$held" = "$1" ] && break
    sleep 0.2
  done
  echo "$held"
}

# Music files, so the listing at start (the 音楽 group) names some.
music="$work/音楽"
mkdir -p "$music"
for name in "朝の光.mp3" "Blue Train.mp3" "坂道.wav" "notes.txt"; do : >"$music/$name"; done
(cd "$music" && exec env -u WINEPATH wine "$folder\\sorvanta.exe") &
app=$!
window=$(sorvanta_window)
[ -n "$window" ] || fail "no window titled Sorvanta"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH x $HEIGHT" = "492 x 354" ] || fail "the window's client area is $WIDTH x $HEIGHT, not 492 x 354"

# The listing of the start folder is on the clipboard, as Wine hands it to X.
expected=$'Blue Train.mp3\n坂道.wav\n朝の光.mp3'
listing=$(clipboard_when "$expected")
[ "$listing" = "$expected" ] || fail "the clipboard holds '$listing', not the folder's listing"
sleep 1
# The window with the frame the window manager gave it.
import -frame -window "$window" windows-screenshot.png

# その場 (its button at the right of the window's middle row of frames) writes
# the listing beside the files, named after the folder, in the
# code page.
xdotool mousemove --window "$window" 228 258 click 1
export_file="$music/音楽.txt"
for _ in $(seq 100); do [ -s "$export_file" ] && break; sleep 0.2; done
[ -s "$export_file" ] || fail "その場 wrote no $export_file: $(ls "$music")"
cmp -s "$export_file" <(printf 'Blue Train.mp3\r\n坂道.wav\r\n朝の光.mp3\r\n' | iconv -f UTF-8 -t CP932) ||
  fail "the export file is not the listing in code page 932: $(od -c "$export_file" | head -5)"

# A close as the window manager asks for it writes the settings file.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
timeout 60 tail --pid="$app" -f /dev/null || fail "the program did not end after a close"
app=
settings="$unix_settings/設定.ini"
[ -s "$settings" ] || fail "no settings file in $app_data\\Sorvanta after a close"
music_folder=$(winepath -w "$music" 2>/dev/null | iconv -f UTF-8 -t CP932)
grep -qaF "$music_folder" "$settings" || fail "the settings file does not name $music in code page 932"

# A folder named on the command line, with a name the code page lacks: the
# program takes its wide command line, not the code page's best fit.
named="$work/曲 café"
mkdir -p "$named"
for name in "x.mp3" "ノート.wav"; do : >"$named/$name"; done
(cd "$work" && exec env -u WINEPATH wine "$folder\\sorvanta.exe" "$(winepath -w "$named" 2>/dev/null)") &
app=$!
window=$(sorvanta_window)
[ -n "$window" ] || fail "no window titled Sorvanta for a folder argument"
expected=$'x.mp3\nノート.wav'
listing=$(clipboard_when "$expected")
[ "$listing" = "$expected" ] || fail "started on $named, the clipboard holds '$listing'"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
timeout 60 tail --pid="$app" -f /dev/null || fail "the program did not end after a close"
app=

# The uninstaller copies itself away and returns at once; wait for it.
wine "$folder\\Uninstall.exe" /S
for _ in $(seq 60); do
  [ -e "$unix_folder/sorvanta.exe" ] || break
  sleep 0.5
done
[ ! -e "$unix_folder/sorvanta.exe" ] || fail "the uninstaller left sorvanta.exe behind"
echo "check-windows-installer: $installer installs into $folder; its program shows its window," \
  "lists $music onto the clipboard, exports in code page 932, keeps its settings in $app_data\\Sorvanta," \
  "opens a folder named on its command line outside the code page; uninstalled. Screenshot: $build/windows-screenshot.png"
