#!/usr/bin/env bash
# Builds the Debian package, quillograph_VERSION_ARCH.deb, installing what it needs first, and
# prints its path on the last line. Usage: package.sh [BUILD_DIR]. Without BUILD_DIR it builds
# in build/package; a build tree that is already configured is packed as it is, so CI packs
# the tree its tests ran from instead of compiling everything once more.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --package
build="$(realpath -m "${1:-$root/build/package}")"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQG_BUILD_TESTS=OFF \
    -DQG_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/quillograph_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log"; exit 1; }
[ -f "$deb" ] || { cat "$build/cpack.log"; echo "package.sh: $deb was not made"; exit 1; }
echo "$deb"
