#!/usr/bin/env bash
# Builds the web version into build/web/ (index.html, the compiled program, the title picture)
# with Debian's web compiler, installing it when missing. --serve then serves the folder on
# http://127.0.0.1:8000/ (QG_WEB_PORT for another port).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web"

if ! command -v emcmake >/dev/null 2>&1 || ! dpkg-query -W -f='${Status}' libstb-dev 2>/dev/null |
    grep -q "install ok installed"; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq emscripten libstb-dev cmake make
fi
# Debian's compiler finds its JavaScript modules there when the node on PATH is not Debian's.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S "$root" -B "$root/build/web-build" -DCMAKE_BUILD_TYPE=MinSizeRel -DQG_WERROR=ON \
  -DQG_WEB_OUT="$out" >/dev/null
cmake --build "$root/build/web-build" -j"$(nproc)"
echo "web: $out"

if [ "${1:-}" = "--serve" ]; then
  port="${QG_WEB_PORT:-8000}"
  echo "serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
fi
