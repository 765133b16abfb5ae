#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree, checks its control fields and
# metadata, unpacks it into a scratch root, and starts the program installed
# there under Xvfb until its window shows.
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

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = bavelorin ] || fail "package name is not bavelorin"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
depends=$(dpkg-deb -f "$deb" Depends)
# One dependency per line, version constraints dropped.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//')
for needed in libqt6widgets6 fonts-comic-neue fonts-liberation2; do
    grep -qx "$needed" <<<"$names" || fail "Depends ($depends) does not name $needed"
done

# The files at their standard places.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in \
    usr/bin/BAVELORIN \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/32x32/apps/$id.png" \
    "usr/share/icons/hicolor/128x128/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png"; do
    [ -s "$root/$file" ] || fail "the package has no $file"
done
[ -x "$root/usr/bin/BAVELORIN" ] || fail "usr/bin/BAVELORIN is not executable"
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
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "appstreamcli rejects $id.metainfo.xml"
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
timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$scratch/run.sh" "$root/usr/bin/BAVELORIN" "$scratch/program.log" "$wmclass" \
    || { cat "$scratch/program.log" >&2 || true; fail "the installed program did not show its window under Xvfb"; }

echo "package: $(basename "$deb") checked"
