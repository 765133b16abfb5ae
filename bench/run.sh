#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release in their own folder, runs every one of them
# once and prints the figures as a table, each against its bare-Qt yardstick.
#
#   bench/run.sh                 # BUILD_DIR=build-bench ROUNDS=30 RUNS=3
#
# Start-up is timed with hyperfine under Xvfb in ROUNDS rounds of RUNS runs of
# each program, the programs taking turns round after round, so that a busy
# spell of the machine falls on all of them; the medians of all runs are
# compared. Maximum resident memory comes from /usr/bin/time -v, idle
# wake-ups from strace attached for five seconds to a window left alone,
# instructions from callgrind, reaction from Google Benchmark. Last, a school
# day on X11: memory and click time over LONG_SESSION exercises with their
# message boxes.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench}
rounds=${ROUNDS:-30}
runs=${RUNS:-3}
memory_runs=${MEMORY_RUNS:-15}
long_session=${LONG_SESSION:-0 100 1000 5000}
idle_seconds=5

# Tools, from Debian's packages.
need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
command -v strace >/dev/null || need+=(strace)
command -v valgrind >/dev/null || need+=(valgrind)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v python3 >/dev/null || need+=(python3)
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "ok installed" || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${need[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# The tests are not needed here: a benchmark build does not wait on them.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBAVELORIN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
    --target BAVELORIN startup_bavelorin barewindow firstframe bench_model bench_window longsession >/dev/null

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes its number once it is ready.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

# Both programs see the same plain session: X11, no session bus (a missing
# bus would make every start try to launch one), a private runtime folder.
mkdir -m 700 "$work/runtime"
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
       DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY QT_PLUGIN_PATH QT_QPA_GENERIC_PLUGINS QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true

bin=$(cd "$build" && pwd)
startup=$bin/bench/startup_bavelorin
bare=$bin/bench/barewindow
program=$bin/app/BAVELORIN
# The shipped binary and the bare window, both ended by the same plugin.
plugin="env QT_PLUGIN_PATH=$bin/bench/plugins QT_QPA_GENERIC_PLUGINS=firstframe"

# Start-up to the first frame.
echo "start-up: $rounds rounds of $runs runs each" >&2
for round in $(seq "$rounds"); do
    hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$work/startup-$round.json" \
        -n startup_bavelorin "$startup" \
        -n barewindow "$bare" \
        -n "BAVELORIN (plugin)" "$plugin $program" \
        -n "barewindow --stay (plugin)" "$plugin $bare --stay" >/dev/null 2>"$work/hyperfine.log" \
        || { cat "$work/hyperfine.log" >&2; exit 1; }
done

# Maximum resident memory, the programs taking turns.
for _ in $(seq "$memory_runs"); do
    for name in startup_bavelorin barewindow; do
        /usr/bin/time -v "$bin/bench/$name" 2>&1 >/dev/null \
            | sed -n "s/^\s*Maximum resident set size (kbytes): /$name /p" >>"$work/memory.txt"
    done
done

# Idle: five seconds of a window left alone, one second after its start.
# Every system call of every thread is a wake-up of the process.
idle() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 1
    timeout -s INT "$idle_seconds" strace -f -qq -p "$pid" -o "$work/idle-$name.txt" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local calls waits
    calls=$(grep -vcE 'restart_syscall|resumed>|exited with|detached' "$work/idle-$name.txt" || true)
    waits=$(grep -cE '^[0-9]+ +(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait)\(' "$work/idle-$name.txt" || true)
    echo "$name $calls $waits" >>"$work/idle.txt"
}
idle BAVELORIN "$program"
idle barewindow "$bare" --stay

# Instructions to the first frame (all threads, the dynamic loader included).
for name in startup_bavelorin barewindow; do
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$name" "$bin/bench/$name" 2>&1 \
        | sed -n "s/^==[0-9]*== Collected : /$name /p" >>"$work/instructions.txt"
done

# Reaction: a click through the window against the bare button and the bare
# label, offscreen (the toolkit's work alone) and on X11 under Xvfb (up to the
# frame sent to the X server, as a pupil's screen gets it); the model.
# The offscreen platform's own screen, 800 x 600, is too small for the
# window, which would shrink to fit it: it is given one of Xvfb's size.
printf '{"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' \
    >"$work/offscreen.json"
for platform in offscreen xcb; do
    qpa=$platform
    [ "$platform" = offscreen ] && qpa="offscreen:configfile=$work/offscreen.json"
    QT_QPA_PLATFORM=$qpa "$bin/bench/bench_window" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/window-$platform.json" --benchmark_out_format=json >/dev/null 2>&1
done
"$bin/bench/bench_model" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/model.json" --benchmark_out_format=json >/dev/null 2>&1

# A school day, on the X11 platform, whose boxes' buttons carry icons.
# shellcheck disable=SC2086
"$bin/bench/longsession" $long_session >"$work/longsession.txt" 2>/dev/null

python3 - "$work" "$rounds" "$runs" <<'EOF'
import json, statistics, sys, glob, os
work, rounds, runs = sys.argv[1], sys.argv[2], sys.argv[3]
times, cpu = {}, {}
for path in sorted(glob.glob(os.path.join(work, "startup-*.json"))):
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
med = {name: statistics.median(t) * 1000 for name, t in times.items()}
low = {name: min(t) * 1000 for name, t in times.items()}
q = {name: statistics.quantiles(t, n=4) for name, t in times.items()}
cpu = {name: statistics.mean(c) * 1000 for name, c in cpu.items()}
def row(what, value, base, ratio, target=""):
    print(f"| {what} | {value} | {base} | {ratio} | {target} |")
print(f"start-up: {rounds} rounds x {runs} runs of each program, taking turns round by round")
print("wall ms: median (quartiles); also the fastest run, and user+system CPU ms\n")
print("| figure | BAVELORIN | bare Qt window | ratio | target |")
print("| --- | --- | --- | --- | --- |")
def ms(name):
    a, _, b = q[name]
    return f"{med[name]:.1f} ms ({a*1000:.0f}-{b*1000:.0f})"
pairs = [("startup_bavelorin", "barewindow", "start-up to first frame, wall, median (startup_bavelorin vs barewindow)", "<= 1.15"),
         ("BAVELORIN (plugin)", "barewindow --stay (plugin)", "start-up to first frame, wall, median, shipped binary (plugin)", "")]
for a, b, what, target in pairs:
    row(what, ms(a), ms(b), f"{med[a] / med[b]:.3f}", target)
for a, b, what, target in pairs:
    row(what.replace("wall, median", "wall, fastest run"), f"{low[a]:.1f} ms", f"{low[b]:.1f} ms", f"{low[a] / low[b]:.3f}", "")
    row(what.replace("wall, median", "CPU user+system"), f"{cpu[a]:.1f} ms", f"{cpu[b]:.1f} ms", f"{cpu[a] / cpu[b]:.3f}", "")
mem = {}
for line in open(os.path.join(work, "memory.txt")):
    name, kb = line.split()
    mem.setdefault(name, []).append(int(kb))
m = {k: statistics.median(v) for k, v in mem.items()}
row("maximum resident memory (median)", f"{m['startup_bavelorin']/1024:.1f} MiB", f"{m['barewindow']/1024:.1f} MiB",
    f"{m['startup_bavelorin'] / m['barewindow']:.3f}", "<= 1.03")
ins = dict(line.split() for line in open(os.path.join(work, "instructions.txt")))
ins = {k: int(v) for k, v in ins.items()}
row("instructions to first frame (callgrind)", f"{ins['startup_bavelorin']/1e6:.1f} M", f"{ins['barewindow']/1e6:.1f} M",
    f"{ins['startup_bavelorin'] / ins['barewindow']:.3f}", "<= 1.05")
idle = {}
for line in open(os.path.join(work, "idle.txt")):
    name, calls, waits = line.split()
    idle[name] = (int(calls), int(waits))
row("system calls in 5 s idle (of them poll-type waits)", "%d (%d)" % idle["BAVELORIN"], "%d (%d)" % idle["barewindow"], "", "no more than bare")
def bench(path):
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            out[b["run_name"]] = (b["real_time"], b["time_unit"])
    return out
clicks = {}
for platform, where in (("offscreen", "offscreen"), ("xcb", "X11 under Xvfb")):
    w = bench(os.path.join(work, f"window-{platform}.json"))
    c, bb, bl = w["ClickNewExerciseToFrame"], w["BareButtonSetsLabelToFrame"], w["BareLabelSetTextToFrame"]
    clicks[where] = c[0] / bb[0]
    row(f"click to repainted frame, {where} (median of 5)", f"{c[0]:.1f} {c[1]}", f"{bb[0]:.1f} {bb[1]} (button click sets a label)",
        f"{c[0] / bb[0]:.2f}", "<= 1.3")
    row(f"click to repainted frame, {where} (median of 5)", f"{c[0]:.1f} {c[1]}", f"{bl[0]:.1f} {bl[1]} (QLabel::setText)",
        f"{c[0] / bl[0]:.2f}", "")
mo = bench(os.path.join(work, "model.json"))["WholeExerciseOnTheModel"]
row("whole exercise on the model, 5 clicks (median of 5)", f"{mo[0]:.1f} {mo[1]}", "", "", "")
print("\nthe three ratios, BAVELORIN over its yardstick:")
print(f"  instructions to the first frame (callgrind, X11 under Xvfb): {ins['startup_bavelorin'] / ins['barewindow']:.3f}  (target <= 1.05)")
print(f"  peak resident memory (/usr/bin/time -v, median):             {m['startup_bavelorin'] / m['barewindow']:.3f}  (target <= 1.03)")
for where, ratio in clicks.items():
    print(f"  click to repainted frame ({where}, Google Benchmark median), against a bare button setting a label: {ratio:.2f}  (target <= 1.3)")
EOF

echo
echo "school day: exercises with help on, every box painted and answered"
cat "$work/longsession.txt"
