#!/usr/bin/env bash
# Runs a command as an ordinary user when we are root, so that file permissions apply to it
# (root writes into read-only directories). Skips (77) when no way to drop root is there.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
command -v setpriv >/dev/null 2>&1 || { echo "setpriv not found"; exit 77; }
drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
# The build tree may lie where an ordinary user cannot reach it.
"${drop[@]}" test -x "$1" || { echo "the program is out of an ordinary user's reach"; exit 77; }
exec "${drop[@]}" env HOME=/tmp TMPDIR=/tmp "$@"
