#!/usr/bin/env bash
# Makes the pictures of docs/guide.md again: the steps' scripts in docs/guide/ run one after
# another as one scripted session, in an empty directory, and every @png they take is copied
# beside its script. Usage: guide-pictures.sh [QUILLOGRAPH] (default build/test/quillograph).
# The test run compares the committed pictures with what the scripts draw now.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "${1:-$root/build/test/quillograph}")"
[ -x "$exe" ] || { echo "guide-pictures.sh: $exe is not built (run ./scripts/test.sh)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat "$root"/docs/guide/[0-9]*.txt >"$work/guide.txt"
(cd "$work" && "$exe" --script guide.txt)
cp "$work"/*.png "$root/docs/guide/"
ls "$work"/*.png | sed "s|$work/|wrote docs/guide/|"
