#!/usr/bin/env bash
# Builds and runs every test twice: with warnings as errors, then under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs what it needs first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests
jobs="$(nproc)"

# The drawing-file reader under the fuzzer, for a bounded time.
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" "$root/scripts/fuzz.sh"

cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQG_WERROR=ON
cmake --build "$root/build/test" -j"$jobs"
(cd "$root/build/test" && ctest --output-on-failure -j"$jobs")

# The Debian package made from the build above, installed, run from /, and removed again.
"$root/scripts/package-check.sh" "$root/build/test"

# The web page, built with the web compiler and driven in headless Chromium against the scripted
# runs of the build above. The run mostly waits on the page's real clock, so it goes on while
# the lint and the benchmarks use the processors.
"$root/scripts/web.sh"
(cd "$root/build/test" && exec /usr/bin/python3 "$root/tests/web/web_test.py" "$root/build/web" \
  "$root/build/test/quillograph" >"$root/build/test/web_test.log" 2>&1) &
web_test=$!
trap 'kill "$web_test" 2>/dev/null || true' EXIT  # a failure below ends the browser too

# Formatting and clang-tidy, over the compile commands of the build above.
"$root/scripts/lint.sh" "$root/build/test"

# Every benchmark once, briefly, so none of them rots; the figures are not judged here.
for bench in "$root"/build/test/bench/*_bench; do
  "$bench" --benchmark_min_time=0.001 >"$root/build/test/bench.log" 2>&1 ||
    { cat "$root/build/test/bench.log"; echo "benchmark $bench failed"; exit 1; }
done
echo "benchmarks: each ran once"

wait "$web_test" || { cat "$root/build/test/web_test.log"; echo "web page test failed"; exit 1; }
cat "$root/build/test/web_test.log"

cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQG_WERROR=ON -DQG_SANITIZE=ON \
  -DQG_BUILD_BENCH=OFF
cmake --build "$root/build/asan" -j"$jobs"
(cd "$root/build/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
