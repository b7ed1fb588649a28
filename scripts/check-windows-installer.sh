#!/usr/bin/env bash
# Makes the NSIS installer of a Windows build with makensis, installs it
# silently under Wine, runs what it installed, and uninstalls it again. The
# core-only build packs a stand-in for the window program that prints where
# it keeps its settings, so this also checks the installed program's
# settings folder. Run by the Windows lane, with its WINEPREFIX.
set -euo pipefail
build=${1:?usage: check-windows-installer.sh <windows build folder>}
cd "$build"
rm -f Sorvanta-*-win64.exe
cpack -G NSIS >/dev/null
installer=$(ls Sorvanta-*-win64.exe)

program_files=$(wine cmd /c 'echo %ProgramFiles%' 2>/dev/null | tr -d '\r')
app_data=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
folder="$program_files\\Sorvanta"
unix_folder=$(winepath -u "$folder" 2>/dev/null)
rm -rf "$unix_folder"

fail() { echo "check-windows-installer: $*" >&2; exit 1; }
wine "$installer" /S
for file in sorvanta.exe LICENSE.txt README.md Uninstall.exe; do
  [ -f "$unix_folder/$file" ] || fail "$file is not installed in $folder"
done
said=$(wine "$folder\\sorvanta.exe")
[ "$said" = "$app_data\\Sorvanta" ] || fail "the installed program keeps its settings in '$said'"
# The uninstaller copies itself away and returns at once; wait for it.
wine "$folder\\Uninstall.exe" /S
for _ in $(seq 60); do
  [ -e "$unix_folder/sorvanta.exe" ] || break
  sleep 0.5
done
[ ! -e "$unix_folder/sorvanta.exe" ] || fail "the uninstaller left sorvanta.exe behind"
echo "check-windows-installer: $installer installs into $folder, keeps settings in $said, uninstalls"
