#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libstb-dev libcairo2-dev libgtest-dev
          libgmock-dev libbenchmark-dev)
if [ "${1:-}" = "--tests" ]; then
  packages+=(xvfb xdotool x11-apps imagemagick ghostscript poppler-utils librsvg2-bin libx11-dev clang libclang-rt-14-dev
             clang-format clang-tidy ccache emscripten chromium chromium-driver python3-selenium)
fi
missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
