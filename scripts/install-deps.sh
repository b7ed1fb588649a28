#!/usr/bin/env bash
# Installs what Sorvanta needs on Debian 12, if missing: `run` what building
# and running it needs, `test` that and what the tests, the formatter and the
# package need; other arguments name packages (the lanes' own).
set -euo pipefail
run=(cmake make g++ qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev libqt6svg6 fonts-noto-cjk
     qt6-translations-l10n)
case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" libgtest-dev clang-format desktop-file-utils appstream dpkg-dev file man-db lintian
              unicode-data python3 pkg-config libfuse3-dev fuse3) ;;
  *) packages=("$@") ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Please install as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
