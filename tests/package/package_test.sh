#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks what it holds:
# the two programs, the desktop entry (valid), the icons, the manual page, and the
# computed dependencies; then runs the packaged azturn-cli.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/azturn_*_amd64.deb)
[[ -f "${debs[0]}" ]] || fail "no package: $(ls "$work")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/azturn ./usr/bin/azturn-cli ./usr/share/applications/azturn.desktop \
            ./usr/share/icons/hicolor/32x32/apps/azturn.png ./usr/share/icons/hicolor/48x48/apps/azturn.png \
            ./usr/share/icons/hicolor/64x64/apps/azturn.png ./usr/share/icons/hicolor/128x128/apps/azturn.png \
            ./usr/share/man/man1/azturn-cli.1.gz; do
  grep -qxF "$path" <<<"$contents" || fail "missing $path"
done

info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcsv3 \
           fonts-wqy-microhei fonts-arphic-gbsn00lp fonts-arphic-gkai00mp; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$dep" || fail "Depends lacks $dep: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/azturn.desktop" || fail "invalid desktop entry"
grep -qx 'Name\[zh_CN\]=扭方位计算' "$root/usr/share/applications/azturn.desktop" || fail "no Chinese name"
file "$root/usr/share/icons/hicolor/32x32/apps/azturn.png" | grep -q '32 x 32, 8-bit/color RGBA' ||
  fail "32x32 icon is not a 32 x 32 RGBA picture"
zcat "$root/usr/share/man/man1/azturn-cli.1.gz" | grep -q '^\.TH AZTURN-CLI 1' || fail "manual page"

expected=$'Y\t9.962\nW\t98.682\nL\t332.062'
[[ "$("$root/usr/bin/azturn-cli" hold 30 40 3 60)" == "$expected" ]] || fail "packaged azturn-cli"
echo "package: $(basename "$deb"); Depends: $depends"
