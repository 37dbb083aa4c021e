#!/usr/bin/env bash
# Builds the Debian packages from a finished build folder and checks what azturn
# holds: the two programs, the desktop entry and its software-centre entry (both
# valid), the planner with its own (also valid), the icons, the two manual pages, the copyright file and changelog, and
# the computed dependencies; runs Debian's package checker on it; then runs the
# packaged azturn-cli. With PYTHON=yes, the same for python3-azturn: the module
# where the system Python looks, its dependencies, its documents, the checker,
# and the packaged module imported by the system Python.
# Usage: package_test.sh BUILD_DIR [PYTHON]
set -euo pipefail
build=$1
python=${2:-no}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/azturn_*_amd64.deb)
[[ -f "${debs[0]}" ]] || fail "no package: $(ls "$work")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=org.azturn.azturn
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
for path in ./usr/bin/azturn ./usr/bin/azturn-cli ./$desktop ./$metainfo \
            ./usr/share/icons/hicolor/32x32/apps/azturn.png ./usr/share/icons/hicolor/48x48/apps/azturn.png \
            ./usr/share/icons/hicolor/64x64/apps/azturn.png ./usr/share/icons/hicolor/128x128/apps/azturn.png \
            ./usr/share/man/man1/azturn.1.gz ./usr/share/man/man1/azturn-cli.1.gz \
            ./usr/share/doc/azturn/copyright ./usr/share/doc/azturn/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "missing $path"
done

info=$(dpkg-deb --info "$deb")
# A description line led by two spaces would be shown verbatim, unwrapped.
! dpkg-deb -f "$deb" Description | grep -q '^  ' || fail "description has verbatim lines: $info"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcsv3 \
           fonts-wqy-microhei fonts-arphic-gbsn00lp fonts-arphic-gkai00mp; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$dep" || fail "Depends lacks $dep: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/$desktop" || fail "invalid desktop entry"
grep -qx 'Name\[zh_CN\]=扭方位计算' "$root/$desktop" || fail "no Chinese name"
# The software-centre entry, alone and together with the desktop entry it launches.
appstreamcli validate --no-net --pedantic "$root/$metainfo" || fail "invalid metainfo"
appstreamcli validate-tree --no-net "$root" || fail "metainfo and desktop entry do not agree"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/$metainfo" ||
  fail "metainfo does not launch $id.desktop"
file "$root/usr/share/icons/hicolor/32x32/apps/azturn.png" | grep -q '32 x 32, 8-bit/color RGBA' ||
  fail "32x32 icon is not a 32 x 32 RGBA picture"
version=$(dpkg-deb -f "$deb" Version)
# grep reads the whole page (no -q): leaving early would end zcat's writing of
# a page longer than a pipe's write with SIGPIPE, which pipefail counts.
for page in azturn azturn-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep "^\\.TH ${page^^} 1 .* \"azturn $version\"" >/dev/null ||
    fail "manual page $page(1) lacks its heading with version $version"
done

# The planner: its program, translation, manual page, icon, and its desktop
# entry (which passes the file it opens) with its software-centre entry.
planner_id=org.azturn.planner
planner_desktop=usr/share/applications/$planner_id.desktop
planner_metainfo=usr/share/metainfo/$planner_id.metainfo.xml
for path in ./usr/bin/azturn-planner ./$planner_desktop ./$planner_metainfo \
            ./usr/share/azturn-planner/translations/azturn-planner_zh_CN.qm \
            ./usr/share/man/man1/azturn-planner.1.gz ./usr/share/icons/hicolor/64x64/apps/azturn-planner.png; do
  grep -qxF "$path" <<<"$contents" || fail "missing $path"
done
desktop-file-validate "$root/$planner_desktop" || fail "invalid planner desktop entry"
grep -qx 'Exec=azturn-planner %f' "$root/$planner_desktop" || fail "the planner's entry does not pass its file"
appstreamcli validate --no-net --pedantic "$root/$planner_metainfo" || fail "invalid planner metainfo"
zcat "$root/usr/share/man/man1/azturn-planner.1.gz" | grep "^\\.TH AZTURN-PLANNER 1 .* \"azturn $version\"" >/dev/null ||
  fail "manual page azturn-planner(1) lacks its heading with version $version"

# The copyright file is machine-readable and names the licence of the programs and
# of what they compile in and link.
copyright="$root/usr/share/doc/azturn/copyright"
head -n1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file is not in the machine-readable format"
for license in Expat BSD-3-clause LGPL-3 GPL-2 LGPL-2.1+; do
  grep -qxF "License: $license" "$copyright" || fail "copyright file lacks the $license licence"
done
[[ "$(zcat "$root/usr/share/doc/azturn/changelog.gz" | dpkg-parsechangelog -l - -S Version)" == "$version" ]] ||
  fail "changelog's newest entry is not version $version"

# Debian's package checker: no error, warning or information tag (the pedantic
# ones are shown with a failure, but are matters of taste).
lintian --fail-on error,warning,info --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"

expected=$'Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t332.062'
[[ "$("$root/usr/bin/azturn-cli" hold 30 40 3 60)" == "$expected" ]] || fail "packaged azturn-cli"
echo "package: $(basename "$deb"); Depends: $depends"

[[ "$python" == yes ]] || exit 0
pydebs=("$work"/python3-azturn_*_amd64.deb)
[[ -f "${pydebs[0]}" ]] || fail "no python3-azturn package: $(ls "$work")"
pydeb=${pydebs[0]}
# The module is no part of azturn, and azturn's files are no part of python3-azturn.
! grep -q 'dist-packages' <<<"$contents" || fail "azturn holds the Python module"
module_dir=/usr/lib/python3/dist-packages
/usr/bin/python3 -c "import sys; sys.exit('$module_dir' not in sys.path)" ||
  fail "the system Python does not look in $module_dir"
suffix=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
pycontents=$(dpkg-deb -c "$pydeb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected_files=$(printf '%s\n' ".$module_dir/azturn$suffix" ./usr/share/doc/python3-azturn/changelog.gz \
                   ./usr/share/doc/python3-azturn/copyright | sort)
[[ "$pycontents" == "$expected_files" ]] || fail "python3-azturn holds: $pycontents"
[[ "$(dpkg-deb -f "$pydeb" Section)" == python ]] || fail "python3-azturn is not in section python"
pydepends=$(dpkg-deb -f "$pydeb" Depends)
python_version=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
for dep in "python3 (>= $python_version~)" "python3 (<< 3.$(( ${python_version#3.} + 1 )))" python3-numpy \
           "libc6 (>=" "libstdc++6 (>="; do
  grep -qF "$dep" <<<"$pydepends" || fail "python3-azturn's Depends lacks $dep: $pydepends"
done
! grep -q 'libqt6\|fonts-' <<<"$pydepends" || fail "python3-azturn depends on the window's packages: $pydepends"
lintian --fail-on error,warning,info --display-info --pedantic "$pydeb" >"$work/lintian-python.log" 2>&1 ||
  fail "lintian python3-azturn: $(cat "$work/lintian-python.log")"

# Installed as the package installs it (here in the scratch root), the module is
# imported by the system Python and calculates.
dpkg-deb -x "$pydeb" "$root"
imported=$(/usr/bin/python3 -c "import sys; sys.path.insert(0, '$root$module_dir'); import azturn
print(azturn.__file__); print(azturn.turn('hold', '30', '40', '3', '60').texts)")
[[ "$imported" == "$root$module_dir/azturn$suffix"$'\n'"{'Y': '9.962', 'W': '98.682', 'TF': '98.682', 'TF2': '81.318', 'L': '332.062'}" ]] ||
  fail "packaged module: $imported"
echo "package: $(basename "$pydeb"); Depends: $pydepends"
