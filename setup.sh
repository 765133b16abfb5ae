#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# BAVELORIN on Debian 12: installs what is missing, builds, then either runs
# every test (./setup.sh test), starts the program (./setup.sh run) or writes
# the browser's one-file page, build-web/bavelorin.html (./setup.sh web).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
    run|test|web) ;;
    *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

packages=(cmake g++ make pkg-config qt6-base-dev fonts-comic-neue fonts-liberation2)
# The browser's page: emscripten, the fonts' subsetter, and for its tests
# node with the browsers puppeteer-core drives (no browser is downloaded).
# The sanitizers' run leaves the page to the plain one.
web=
if [ "$mode" = web ] || { [ "$mode" = test ] && [ -z "${BAVELORIN_SANITIZE:-}" ]; }; then
    web=1
    # The page's start window is drawn at build time in Chromium.
    packages+=(emscripten python3-fonttools python3-brotli nodejs chromium)
    if [ "$mode" = test ]; then
        packages+=(firefox-esr)
        # The SCORM package's manifest is checked against its schemas; the
        # printed page is read back.
        packages+=(libxml2-utils poppler-utils)
    fi
    # node from elsewhere brings its own npm; Debian's comes apart.
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "$mode" = test ]; then
    packages+=(xvfb xauth x11-utils appstream desktop-file-utils dbus-daemon dbus-bin at-spi2-core python3-pyatspi twm openbox)
    # The package test: dpkg-shlibdeps, and the checkers a distribution uses.
    packages+=(dpkg-dev lintian appstream-util)
    # The exercise core alone, built again with clang and its own standard library.
    if [ -z "${BAVELORIN_SANITIZE:-}" ]; then
        packages+=(clang libc++-dev libc++abi-dev)
    fi
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ -n "$web" ]; then
    # The test tools into web/node_modules, at the versions of the lock file.
    if ! npm --prefix web ls --silent >/dev/null 2>&1; then
        PUPPETEER_SKIP_DOWNLOAD=1 npm --prefix web ci --silent --no-audit --no-fund
    fi
    nice web/build.sh build-web
    # The platform's side for the SCORM package's tests.
    if [ "$mode" = test ]; then
        web/scorm/testtools.sh build-web
    fi
fi
if [ "$mode" = web ]; then
    exit 0
fi

build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# BAVELORIN_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
if [ -n "${BAVELORIN_SANITIZE:-}" ]; then
    config=(-DCMAKE_BUILD_TYPE=Debug -DBAVELORIN_SANITIZE=ON)
fi
cmake -S . -B "$build" "${config[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

if [ "$mode" = test ]; then
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    # The exercise core needs nothing beyond the C++ standard library: it is
    # built alone, with no Qt looked for, by clang with its own libc++, and
    # draws the same exercises there. The sanitizers' run leaves it to the
    # plain one.
    if [ -z "${BAVELORIN_SANITIZE:-}" ]; then
        CXX=clang++ cmake -S . -B "$build-core-libc++" -DCMAKE_BUILD_TYPE=Release -DBAVELORIN_CORE_ONLY=ON \
            -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ >/dev/null
        cmake --build "$build-core-libc++" -j "$jobs"
        ctest --test-dir "$build-core-libc++" --output-on-failure
    fi
    if [ -n "$web" ]; then
        # One browser at a time: the machine may be shared.
        one=()
        node --test-concurrency=1 -e 0 2>/dev/null && one=(--test-concurrency=1)
        nice node --test "${one[@]}" web/tests/*.test.mjs
    fi
else
    exec "$build/app/BAVELORIN"
fi
