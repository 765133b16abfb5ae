#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# BAVELORIN on Debian 12: installs what is missing, builds, then either runs
# every test (./setup.sh test) or starts the program (./setup.sh run).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
    run|test) ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

packages=(cmake g++ make pkg-config qt6-base-dev fonts-comic-neue fonts-liberation2)
if [ "$mode" = test ]; then
    packages+=(xvfb xauth x11-utils appstream desktop-file-utils dbus-daemon dbus-bin at-spi2-core python3-pyatspi twm openbox)
    # The package test: dpkg-shlibdeps, and the checkers a distribution uses.
    packages+=(dpkg-dev lintian appstream-util)
    # The exercise core alone, built again with clang and its own standard library.
    packages+=(clang libc++-dev libc++abi-dev)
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
    # built alone, with no Qt looked for, and its tests pass with GCC's
    # library and with clang's libc++, drawing the same exercises.
    cmake -S . -B "$build-core" "${config[@]}" -DBAVELORIN_CORE_ONLY=ON >/dev/null
    cmake --build "$build-core" -j "$jobs"
    ctest --test-dir "$build-core" --output-on-failure
    CXX=clang++ cmake -S . -B "$build-core-libc++" -DCMAKE_BUILD_TYPE=Release -DBAVELORIN_CORE_ONLY=ON \
        -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ >/dev/null
    cmake --build "$build-core-libc++" -j "$jobs"
    ctest --test-dir "$build-core-libc++" --output-on-failure
else
    exec "$build/app/BAVELORIN"
fi
