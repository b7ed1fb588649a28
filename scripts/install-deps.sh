#!/usr/bin/env bash
# Installs what building and testing Sorvanta needs on Debian 12, if missing.
set -euo pipefail
# With arguments, those packages instead (the Windows lane's).
if [ $# -gt 0 ]; then
  packages=("$@")
else
  packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgtest-dev libbenchmark-dev
            fonts-noto-cjk libqscintilla2-qt6-dev clang-format desktop-file-utils appstream dpkg-dev file
            pkg-config libfuse3-dev fuse3)
fi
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
