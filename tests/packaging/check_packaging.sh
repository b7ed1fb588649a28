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
  usr/share/man/man1/sorvanta.1.gz
  usr/share/doc/sorvanta/copyright
  usr/share/doc/sorvanta/changelog.Debian.gz
  usr/share/doc/sorvanta/examples/表示拡張子.ini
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
# No address until the project publishes one: an address of a site that does
# not exist fails every validation that looks it up.
if grep -nE '[a-z][a-z0-9+.-]*://|www\.' "$stage/usr/share/metainfo/$id.metainfo.xml"; then
  fail "the metainfo names an address"
fi
entry="$stage/usr/share/applications/$id.desktop"
grep -q '^Icon=org.sorvanta.Sorvanta$' "$entry" || fail "icon name"
# Offered under "Open with" for folders and handed the folder; the window's
# class ties it to the entry.
grep -q '^Exec=sorvanta %f$' "$entry" || fail "Exec does not take the folder"
grep -q '^MimeType=inode/directory;$' "$entry" || fail "not offered for folders"
grep -q '^StartupWMClass=sorvanta$' "$entry" || fail "no StartupWMClass"

# The manual page renders without a complaint from the formatter.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stage/usr/share/man/man1/sorvanta.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man page: $man_warnings"
LC_ALL=C.UTF-8 man -l "$stage/usr/share/man/man1/sorvanta.1.gz" | grep -q -- '--list' || fail "man page lacks --list"
gzip -t "$stage/usr/share/man/man1/sorvanta.1.gz" || fail "man page not gzip"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$stage/usr/share/doc/sorvanta/copyright" || fail "copyright is not machine-readable"
grep -q '/usr/share/common-licenses/GPL-3' "$stage/usr/share/doc/sorvanta/copyright" || fail "copyright licence"

(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack"
deb=$(ls "$build"/sorvanta_*_*.deb | head -n 1)
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q "\./$f\$" <<<"$listing" || fail "not in the package: $f"
done
dpkg-deb -f "$deb" Depends | grep -q 'fonts-noto-cjk' || fail "the package does not depend on the font"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "the package does not depend on Qt's translations"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package does not depend on Qt"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6svg6' || fail "the package does not depend on the SVG icon plugins"
if command -v lintian >/dev/null 2>&1; then
  lintian -EvIL +pedantic --fail-on error,warning "$deb" || fail "lintian"
else
  echo "lintian is not installed: the package's lint is not checked" >&2
fi
echo "packaging: ${#expected[@]} files installed, validated and packaged"
