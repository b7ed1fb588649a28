#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program under Xvfb: a folder of
# music files listed with numbers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh xvfb xdotool imagemagick
[ -x build/sorvanta ] || make build

# A fixed folder, so the folder list shows a tidy path.
work=/tmp/sorvanta-screenshot
rm -rf "$work"
display=${SCREENSHOT_DISPLAY:-:$((90 + RANDOM % 9))}
cleanup() { kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

music="$work/音楽/ベスト 2026"
mkdir -p "$music/Live" "$music/Demos"
for name in "朝の光.mp3" "Blue Train.mp3" "坂道.wav" "Night Drive.mp3" "雨上がり.mid" "Coda.wma" \
            "風の歌.mp3" "Finale.mp3" "track9.mp3" "track10.mp3" "cover.jpg" "notes.txt"; do
  : > "$music/$name"
done

Xvfb "$display" -screen 0 1024x700x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
# A program folder of its own, so no settings file is read or left behind.
mkdir -p "$work/program"
cp build/sorvanta "$work/program/"
(cd "$music" && DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$work/program/sorvanta") &
app=$!
sleep 2
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name '^Sorvanta$' | head -n 1)
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
# Tick ファイル番号: its box lies in the bottom frame.
DISPLAY=$display xdotool mousemove $((X + 114)) $((Y + 343)) click 1
sleep 1
DISPLAY=$display import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot.png
echo "docs/screenshot.png: ${WIDTH}x${HEIGHT}"
