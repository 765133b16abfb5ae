#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What keeping Qt's accessibility on costs where an accessibility bus runs
# and no screen reader listens: the program sets QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# for itself, so that Qt joins the bus at start whatever its switch says,
# and a screen reader started later hears the program.
#
#   bench/accessibility.sh       # BUILD_DIR=build-bench ROUNDS=10
#
# Each figure is taken twice under Xvfb, each time on a session bus started
# for the whole run:
#   "no bus"   the session bus alone: nothing for Qt to join (as it was,
#              wherever the switch was off at start)
#   "bus"      the accessibility bus started on it, its switch off: Qt joins
#              it and tells it of the window and its changes
# Start-up to the first frame: hyperfine (wall, the runs taking turns) and
# callgrind (instructions, all threads). A click on "Nouvelle consigne" up to
# its repainted frame: bench_window on X11 (Google Benchmark, median of 5),
# and callgrind counting the instructions inside the clicks alone;
# bench_window builds its own QApplication, so it is given the variable the
# program gives itself.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench}
rounds=${ROUNDS:-10}

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v valgrind >/dev/null || need+=(valgrind)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v dbus-run-session >/dev/null || need+=(dbus-daemon)
[ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "ok installed" || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${need[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBAVELORIN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target startup_bavelorin bench_window >/dev/null
bin=$(cd "$build" && pwd)

work=$(mktemp -d)
xvfb=
buses=()
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    for pid in "${buses[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
# The switch, should the bus launcher be asked to change it, is kept in
# memory, not in the user's settings.
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
       XDG_RUNTIME_DIR="$work/runtime" GSETTINGS_BACKEND=memory
unset WAYLAND_DISPLAY QT_PLUGIN_PATH QT_QPA_GENERIC_PLUGINS QT_SCALE_FACTOR AT_SPI_BUS_ADDRESS \
      QT_LINUX_ACCESSIBILITY_ALWAYS_ON || true

# Two session buses, for the whole run: "nobus" alone, "bus" with the
# accessibility bus started on it and its switch off.
for name in nobus bus; do
    dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/$name.address" 4>"$work/$name.pid" 2>/dev/null
    buses+=("$(cat "$work/$name.pid")")
done
nobus="env DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/nobus.address")"
bus="env DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")"
$bus dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
for switch in IsEnabled ScreenReaderEnabled; do
    $bus dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:$switch variant:boolean:false >/dev/null
done

# In rounds of three runs each, the two taking turns, so that a busy spell
# of the machine falls on both.
for round in $(seq "$rounds"); do
    hyperfine -N --warmup 1 --runs 3 --style none --export-json "$work/startup-$round.json" \
        -n "no bus" "$nobus $bin/bench/startup_bavelorin" \
        -n "bus" "$bus $bin/bench/startup_bavelorin" >/dev/null
done

for with in nobus bus; do
    ${!with} valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$with" --log-file="$work/valgrind.$with" \
        "$bin/bench/startup_bavelorin" >/dev/null 2>&1
    sed -n "s/^==[0-9]*== Collected : /$with /p" "$work/valgrind.$with" >>"$work/instructions.txt"
    ${!with} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin/bench/bench_window" \
        --benchmark_filter=ClickNewExerciseToFrame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/click-$with.json" --benchmark_out_format=json >/dev/null 2>&1
    # The program's own instructions in a click, counted inside the click
    # only, with the number of clicks.
    ${!with} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 valgrind --tool=callgrind --toggle-collect='*clickToFrame*' \
        --callgrind-out-file="$work/callgrind-click.$with" --log-file="$work/valgrind-click.$with" \
        "$bin/bench/bench_window" --benchmark_filter=ClickNewExerciseToFrame --benchmark_min_time=0.5 >/dev/null 2>&1
    collected=$(sed -n 's/^==[0-9]*== Collected : //p' "$work/valgrind-click.$with")
    # The calls of clickToFrame, on its caller's line just above its own.
    clicks=$(callgrind_annotate --tree=caller "$work/callgrind-click.$with" 2>/dev/null \
        | awk '/\* .*clickToFrame\(/ && !found { print caller; found = 1 } { caller = $0 }' | sed -n 's/.*(\([0-9]*\)x).*/\1/p')
    echo "$with $collected $clicks" >>"$work/click-instructions.txt"
done

python3 - "$work" "$rounds" <<'PY'
import glob, json, os, statistics, sys
work, rounds = sys.argv[1], sys.argv[2]
times = {}
for path in glob.glob(os.path.join(work, "startup-*.json")):
    for r in json.load(open(path))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
ins = {k: int(v) for k, v in (line.split() for line in open(os.path.join(work, "instructions.txt")))}
def click(name):
    for b in json.load(open(os.path.join(work, f"click-{name}.json")))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            return b["real_time"]
print(f"accessibility kept on: no bus vs an accessibility bus with its switch off ({rounds} rounds of 3 runs each)\n")
print("| figure | no bus | bus | difference |")
print("| --- | --- | --- | --- |")
a, b = statistics.median(times["no bus"]) * 1000, statistics.median(times["bus"]) * 1000
print(f"| start-up to first frame, wall, median | {a:.1f} ms | {b:.1f} ms | {b - a:+.1f} ms |")
a, b = min(times["no bus"]) * 1000, min(times["bus"]) * 1000
print(f"| start-up to first frame, wall, fastest run | {a:.1f} ms | {b:.1f} ms | {b - a:+.1f} ms |")
a, b = ins["nobus"], ins["bus"]
print(f"| instructions to first frame (callgrind) | {a/1e6:.1f} M | {b/1e6:.1f} M | {(b - a)/1e6:+.1f} M ({b / a:.3f}) |")
ci = {k: int(n) / int(c) for k, n, c in (line.split() for line in open(os.path.join(work, "click-instructions.txt")))}
a, b = ci["nobus"], ci["bus"]
print(f"| instructions in a click (callgrind) | {a/1e6:.3f} M | {b/1e6:.3f} M | {(b - a)/1e3:+.0f} K ({b / a:.3f}) |")
a, b = click("nobus"), click("bus")
print(f"| click on \"Nouvelle consigne\" to repainted frame, X11 (median of 5) | {a:.1f} us | {b:.1f} us | {b - a:+.1f} us ({b / a:.2f}) |")
PY
