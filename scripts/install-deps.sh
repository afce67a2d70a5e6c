#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
# --package adds what making the Debian package needs; --tests adds everything the test run
# uses, packaging and the checks of the installed package included.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libstb-dev libcairo2-dev libgtest-dev
          libgmock-dev libbenchmark-dev)
package_tools=(dpkg-dev file)
case "${1:-}" in
  --package) packages+=("${package_tools[@]}") ;;
  --tests)
    packages+=(xvfb xdotool x11-apps imagemagick ghostscript poppler-utils librsvg2-bin libx11-dev
               clang libclang-rt-14-dev clang-format clang-tidy ccache "${package_tools[@]}"
               lintian desktop-file-utils man-db emscripten chromium chromium-driver
               python3-selenium)
    ;;
esac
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
