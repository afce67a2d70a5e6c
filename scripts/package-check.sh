#!/usr/bin/env bash
# Makes the Debian package from a build tree and checks it as a person would get it: installed
# with apt-get on this machine, run from / with the installed files only, its menu entry and
# manual page checked, lintian's findings printed (they do not fail the check), and removed
# again without a file left behind.
# Usage: package-check.sh [BUILD_DIR] (default build/test, which is packed as it is).
# Installing needs root and apt-get; elsewhere the package is made and the rest is skipped. The
# check ends by purging the package quillograph, so run it only where none is installed for use.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/test}")"
deb="$("$root/scripts/package.sh" "$build" | tail -1)"
echo "package: $deb ($(stat -c %s "$deb") bytes)"
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "package: installing needs root and apt-get; the installed package is not checked"
  exit 0
fi

work="$(mktemp -d /tmp/qgpkg.XXXXXX)"
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillograph >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

# Readable by apt's own unprivileged user, so it does not warn that it reads it as root.
cp "$deb" "$work/"
chmod 755 "$work"
chmod 644 "$work/$(basename "$deb")"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
dpkg-query -L quillograph >"$work/files.txt"

# From /, with nothing of the source or build tree in reach.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
cd /
[ "$(command -v quillograph)" = /usr/bin/quillograph ] || fail "quillograph is not /usr/bin/quillograph"
[ "$(quillograph --version)" = "quillograph $version" ] || fail "--version says $(quillograph --version)"
cat >"$work/draw.txt" <<EOF
Space
F1 Right*20 F1 F3
F10 s "$work/line.drw" Enter
@png $work/line.png
EOF
printf 'Space\n' >"$work/open.txt"
quillograph --script "$work/draw.txt" || fail "the scripted run failed"
file "$work/line.png" | grep -q "PNG image data, 320 x 200" || fail "no screen picture"
quillograph --script "$work/open.txt" --out-state "$work/open.json" "$work/line.drw" ||
  fail "the scripted run with a drawing failed"
grep -q '"curve_count": 1,' "$work/open.json" || fail "the drawing on the command line did not open"
quillograph export "$work/line.drw" "$work/line.svg" || fail "the export failed"
# The window program is found in libexec: without a display it is the one that says so.
window="$(SDL_VIDEODRIVER=x11 timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY quillograph 2>&1 || true)"
[[ "$window" == *"no display available"* ]] || fail "the window program was not started: $window"
echo "package: runs from / (version, scripted run, drawing on the command line, export, window)"

desktop-file-validate /usr/share/applications/quillograph.desktop || fail "desktop entry refused"
[ -f /usr/share/man/man1/quillograph.1.gz ] || fail "no manual page installed"
man_warnings="$(man -l --warnings=all /usr/share/man/man1/quillograph.1.gz 2>&1 >/dev/null)"
[ -z "$man_warnings" ] || fail "the manual page renders with warnings: $man_warnings"
# The desktop's own databases, which the packages that keep them update when ours comes and
# goes: DRW files are a type of their own, opened with the program.
mime=application/x-quillograph-drawing
grep -qx "50:$mime:\*.drw" /usr/share/mime/globs2 || fail "*.drw is not $mime"
grep -q "^$mime=.*quillograph.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "$mime is not opened with quillograph.desktop"
echo "package: desktop entry valid, DRW files open with it, manual page renders without warnings"

echo "package: lintian says:"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.txt" | sed 's/^/  /' || echo "  nothing"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillograph >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=""
left=()
while read -r path; do
  if [ -d "$path" ]; then
    # Shared directories stay; our own do not.
    [[ "$path" == *quillograph* ]] && left+=("$path")
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$work/files.txt"
[ ${#left[@]} -eq 0 ] || fail "removing the package left ${left[*]}"
! grep -q "$mime" /usr/share/mime/globs2 /usr/share/applications/mimeinfo.cache ||
  fail "$mime is still known after the removal"
echo "package: removed, none of its $(wc -l <"$work/files.txt") paths left behind"
