#!/usr/bin/env bash
# Fuzzes the drawing-file reader and the script parser with libFuzzer for a bounded time in
# all: FUZZ_SECONDS (default 60), half to each, each at least one second.
# Exits non-zero when the fuzzer finds a crash; skips (exit 0) when clang++ is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
script_seconds=$((seconds / 2 > 0 ? seconds / 2 : 1))
drw_seconds=$((seconds - script_seconds > 0 ? seconds - script_seconds : 1))
cxx="${FUZZ_CXX:-}"
if [ -z "$cxx" ]; then
  for candidate in clang++ clang++-14 clang++-15 clang++-16; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found; skipping the fuzzer"
  exit 0
fi

work="${FUZZ_WORK:-$root/build/fuzz}"
mkdir -p "$work/corpus" "$work/script_corpus"
cp "$root"/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
cp "$root"/fuzz/script_corpus/* "$work/script_corpus/" 2>/dev/null || true

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src")
"$cxx" "${flags[@]}" "$root/fuzz/drw_fuzz.cpp" "$root/src/files/drw_format.cpp" \
  "$root/src/model/drawing.cpp" -o "$work/drw_fuzz"
"$cxx" "${flags[@]}" "$root/fuzz/script_fuzz.cpp" "$root/src/platform/script/script.cpp" \
  "$root/src/platform/keyboard.cpp" -o "$work/script_fuzz"

cd "$work"
"$work/drw_fuzz" -max_total_time="$drw_seconds" -max_len=12000 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus"
"$work/script_fuzz" -max_total_time="$script_seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/script-" "$work/script_corpus"
