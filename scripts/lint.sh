#!/usr/bin/env bash
# The habits CI holds the code to: clang-format gives no diff, and clang-tidy's bugprone and
# performance checks (.clang-tidy) find nothing in src/. Needs a configured build tree for
# clang-tidy's compile commands (default build/test).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.cc')
clang-format --dry-run --Werror "${sources[@]}"
echo "lint: formatting matches .clang-format"

# Only the files this build compiled: the window's SDL sources are missing from a build
# without SDL2.
mapfile -t checked < <(git ls-files 'src/*.cpp' | while read -r f; do
  grep -q "\"file\": \"$root/$f\"" "$build/compile_commands.json" && echo "$f"; done)
printf '%s\n' "${checked[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "lint: clang-tidy found nothing in ${#checked[@]} files"
