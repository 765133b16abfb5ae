#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree, has lintian check it, checks
# its control fields, documents and metadata, unpacks it into a scratch root,
# starts the program installed there under Xvfb, by either of its names,
# until its window shows, and asks it for --help and --version with no
# display.
#   package_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=${1:?usage: package_test.sh BUILD_DIR APP_ID}
id=${2:?usage: package_test.sh BUILD_DIR APP_ID}
build=$(cd "$build" && pwd)
export LC_ALL=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/bavelorin-package.XXXXXX")
cleanup() { rm -rf "$scratch"; }
trap cleanup EXIT

# The package, built into the scratch folder so that the build tree and any
# other run stay untouched.
timeout 300 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
shopt -s nullglob
debs=("$scratch"/out/bavelorin_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one bavelorin_*.deb, found ${#debs[@]}"
deb=${debs[0]}
dpkg-deb -I "$deb"

# Debian's own checker: no error and no warning, plainly or at the pedantic,
# informational and experimental levels (whose tags it lists, but which do
# not fail the test).
lintian --fail-on error,warning "$deb" || fail "lintian reports an error or a warning"
lintian --fail-on error,warning --pedantic -I -E "$deb" || fail "lintian reports an error or a warning"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = bavelorin ] || fail "package name is not bavelorin"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
depends=$(dpkg-deb -f "$deb" Depends)
# One dependency per line, version constraints dropped.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//')
# Computed from the program's libraries (the C library among them), and the
# two fonts the window asks for.
for needed in libc6 libstdc++6 libqt6widgets6 fonts-comic-neue fonts-liberation2; do
    grep -qx "$needed" <<<"$names" || fail "Depends ($depends) does not name $needed"
done
grep -qx qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//')" \
    || fail "Recommends does not name qt6-wayland"

# The files at their standard places.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in \
    usr/bin/BAVELORIN \
    usr/share/man/man1/BAVELORIN.1.gz \
    usr/share/doc/bavelorin/changelog.gz \
    usr/share/doc/bavelorin/copyright \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/32x32/apps/$id.png" \
    "usr/share/icons/hicolor/128x128/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png"; do
    [ -s "$root/$file" ] || fail "the package has no $file"
done
[ -x "$root/usr/bin/BAVELORIN" ] || fail "usr/bin/BAVELORIN is not executable"
# The lower-case command and its manual page are the same files.
[ "$(readlink "$root/usr/bin/bavelorin")" = BAVELORIN ] || fail "usr/bin/bavelorin is not a link to BAVELORIN"
[ "$(readlink "$root/usr/share/man/man1/bavelorin.1.gz")" = BAVELORIN.1.gz ] \
    || fail "usr/share/man/man1/bavelorin.1.gz is not a link to BAVELORIN.1.gz"
# Compressed with no time stamp and no file name (gzip -n): header flags 0,
# modification time 0.
for file in usr/share/man/man1/BAVELORIN.1.gz usr/share/doc/bavelorin/changelog.gz; do
    gzip -t "$root/$file" || fail "$file is not a whole gzip file"
    [ "$(od -An -tx1 -j3 -N5 "$root/$file" | tr -d ' \n')" = 0000000000 ] || fail "$file keeps a name or a time stamp"
done
# The manual page names both commands; the changelog's latest entry is this
# version; the copyright file is in Debian's machine-readable format and
# names the licence.
whatis=$(lexgrog "$root/usr/share/man/man1/BAVELORIN.1.gz")
grep -q '"BAVELORIN - ' <<<"$whatis" && grep -q '"bavelorin - ' <<<"$whatis" \
    || fail "the manual page does not name BAVELORIN and bavelorin: $whatis"
[ "$(zcat "$root/usr/share/doc/bavelorin/changelog.gz" | head -1)" = "bavelorin ($version) unstable; urgency=medium" ] \
    || fail "the changelog does not begin with version $version"
head -1 "$root/usr/share/doc/bavelorin/copyright" \
    | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$root/usr/share/doc/bavelorin/copyright" || fail "the copyright file names no GPL-3+"
for size in 32 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    # The PNG header: signature, then IHDR with width and height.
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    hex=$(printf '%08x' "$size")
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    [ "${header:32:16}" = "$hex$hex" ] || fail "$icon is not ${size} × ${size}"
done

# The installed metadata, as the desktop and the software centres read it.
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
appstream-util validate-relax --nonet "$metainfo" || fail "appstream-util rejects $id.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" \
    || fail "the metainfo has no release $version"
grep -qx "Exec=BAVELORIN" "$desktop" || fail "$id.desktop does not start BAVELORIN"
grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"
# On X11 the desktop ties the window to its entry by the window's class.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wmclass" ] || fail "$id.desktop has no StartupWMClass"

# The installed program, started from the scratch root: its window must show,
# of the class the desktop entry names, and it must still be running then;
# a SIGTERM ends it.
cat >"$scratch/run.sh" <<'RUN'
#!/usr/bin/env bash
set -euo pipefail
program=$1 wmclass=$3
"$program" >"$2" 2>&1 &
pid=$!
for _ in $(seq 1 150); do
    # A mapped top-level window titled BAVELORIN, of class $wmclass (Qt's
    # 1 × 1 client leader window bears the program's name too, with no class).
    tree=$(xwininfo -root -tree 2>/dev/null || true)
    shown=
    for window in $(awk -v class="\"$wmclass\")" '/"BAVELORIN": \("/ && index($0, class) { print $1 }' <<<"$tree"); do
        state=$(xwininfo -id "$window" 2>/dev/null || true)
        grep -q 'Map State: IsViewable' <<<"$state" && shown=$window
    done
    if [ -n "$shown" ]; then
        kill -0 "$pid" 2>/dev/null || { echo "the program ended once its window showed" >&2; exit 1; }
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        # 143: ended by the SIGTERM it was sent.
        [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || { echo "the program exited with $status" >&2; exit 1; }
        exit 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        echo "the program ended with status $status before a window titled BAVELORIN showed" >&2
        exit 1
    fi
    sleep 0.2
done
kill -KILL "$pid" 2>/dev/null || true
echo "no mapped window titled BAVELORIN, of class $wmclass, within 30 s" >&2
exit 1
RUN
chmod +x "$scratch/run.sh"
unset QT_QPA_PLATFORM
for command in BAVELORIN bavelorin; do
    timeout 90 "$(dirname "$0")/with_wm.sh" none \
        "$scratch/run.sh" "$root/usr/bin/$command" "$scratch/program.log" "$wmclass" \
        || { cat "$scratch/program.log" >&2 || true; fail "the installed $command did not show its window under Xvfb"; }
done

# Both answers, with no display at all.
for command in BAVELORIN bavelorin; do
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$command" --help) \
        || fail "$command --help did not exit 0"
    [ "$(head -1 <<<"$help")" = "Utilisation : BAVELORIN [--help | --version]" ] \
        || fail "$command --help does not begin with its usage line: $help"
    grep -qx "Le programme n'a pas d'autre option ; tout autre argument est ignoré." <<<"$help" \
        || fail "$command --help does not say that it takes no other option"
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$command" --version) \
        || fail "$command --version did not exit 0"
    [ "$(head -1 <<<"$answer")" = "BAVELORIN $version" ] || fail "$command --version does not give $version: $answer"
done

echo "package: $(basename "$deb") checked"
