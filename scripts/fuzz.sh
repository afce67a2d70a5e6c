#!/usr/bin/env bash
# Fuzzes the drawing-file reader, the script parser and the picture reader with libFuzzer for a
# bounded time in all: FUZZ_SECONDS (default 60), a third to each, each at least one second.
# Exits non-zero when the fuzzer finds a crash; skips (exit 0) when clang++ is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
script_seconds=$((seconds / 3 > 0 ? seconds / 3 : 1))
picture_seconds=$((seconds / 3 > 0 ? seconds / 3 : 1))
drw_seconds=$((seconds - script_seconds - picture_seconds > 0 ? seconds - script_seconds - picture_seconds : 1))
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
mkdir -p "$work/corpus" "$work/script_corpus" "$work/picture_corpus"
cp "$root"/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
cp "$root"/fuzz/script_corpus/* "$work/script_corpus/" 2>/dev/null || true
cp "$root"/fuzz/picture_corpus/* "$work/picture_corpus/" 2>/dev/null || true

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src")
"$cxx" "${flags[@]}" "$root/fuzz/drw_fuzz.cpp" "$root/src/files/drw_format.cpp" \
  "$root/src/model/drawing.cpp" -o "$work/drw_fuzz"
"$cxx" "${flags[@]}" "$root/fuzz/script_fuzz.cpp" "$root/src/platform/script/script.cpp" \
  "$root/src/platform/keyboard.cpp" -o "$work/script_fuzz"
# The decoders are Debian's compiled libstb, as the program links them: uninstrumented, so the
# fuzzer steers by our side of the reader and the sanitizers watch what we do with its output.
"$cxx" "${flags[@]}" -isystem /usr/include/stb "$root/fuzz/picture_fuzz.cpp" \
  "$root/src/files/picture_template.cpp" -lstb -o "$work/picture_fuzz"

cd "$work"
"$work/drw_fuzz" -max_total_time="$drw_seconds" -max_len=12000 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus"
"$work/script_fuzz" -max_total_time="$script_seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/script-" "$work/script_corpus"
"$work/picture_fuzz" -max_total_time="$picture_seconds" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$work/picture-" "$work/picture_corpus"
