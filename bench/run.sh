#!/usr/bin/env bash
# Runs every benchmark (three repetitions, medians) and prints each figure beside its floor
# with their ratio. Usage: bench/run.sh [BUILD_DIR] (default build/release-bench, built here
# in Release when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release-bench}"
if [ ! -x "$build/bench/present_bench" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQG_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for bench in "$build"/bench/*_bench; do
  "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep '_median"' >>"$results"
done

# name -> median in nanoseconds: CPU time, or the measured time of benchmarks that time a
# child process themselves (manual_time).
awk -F, '
  function ns(v, unit) { return unit == "ms" ? v * 1e6 : unit == "us" ? v * 1e3 : unit == "s" ? v * 1e9 : v }
  {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
    manual = name ~ /manual_time/
    sub(/\/(manual_time|real_time)$/, "", name); sub(/\/iterations:[0-9]+/, "", name)
    t[name] = ns(manual ? $3 : $4, $5); order[++n] = name
  }
  END {
    printf "%-26s %14s %14s %8s\n", "figure", "time", "floor", "ratio"
    for (i = 1; i <= n; ++i) {
      name = order[i]
      floor = name; sub(/(Frame|Key|Space)$/, "Floor", floor); sub(/^BM_Redraw\//, "BM_RedrawFloor/", floor)
      if (name ~ /Floor/) continue
      if (name == "BM_ScriptMillionKeys") {
        printf "%-26s %11.1f ns %14s %8s  %.2f M keys/s\n", name, t[name], "", "", 1e6 / t[name] * 1e3
      } else if (floor in t && floor != name) {
        printf "%-26s %11.1f ns %11.1f ns %7.2fx\n", name, t[name], t[floor], t[name] / t[floor]
      } else {
        printf "%-26s %11.1f ns\n", name, t[name]
      }
    }
  }' "$results"
