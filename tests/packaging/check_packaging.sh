#!/usr/bin/env bash
# Installs into a staging prefix and builds the Debian package, then checks
# that the files lie where a desktop looks for them and that they validate.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage/usr" >/dev/null
id=org.sorvanta.Sorvanta
expected=(
  usr/bin/sorvanta
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -f "$stage/$f" ] || fail "not installed: $f"
done
[ -x "$stage/usr/bin/sorvanta" ] || fail "the program is not executable"

desktop-file-validate "$stage/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q '^Icon=org.sorvanta.Sorvanta$' "$stage/usr/share/applications/$id.desktop" || fail "icon name"

(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack"
deb=$(ls "$build"/sorvanta_*_*.deb | head -n 1)
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q "\./$f\$" <<<"$listing" || fail "not in the package: $f"
done
dpkg-deb -f "$deb" Depends | grep -q 'fonts-noto-cjk' || fail "the package does not depend on the font"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "the package does not depend on Qt's translations"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package does not depend on Qt"
echo "packaging: ${#expected[@]} files installed, validated and packaged"
