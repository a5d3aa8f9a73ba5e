#!/usr/bin/env bash
# Installs the built host into a scratch prefix outside the source tree, starts the installed
# program there and fetches its start page: the page must be the installed copy of the client.
# Arguments: the build folder, a scratch folder.
# It waits on what the program says, never for a time (the machine may be loaded): the page is
# fetched once the program says it serves, on a port that was free a moment before; should another
# program take that port meanwhile, the host ends at once and is started again on another.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

client="$prefix/share/qrvgl/web/index.html"
[ -f "$client" ] || { echo "no installed client at $client"; exit 1; }
marker="installed-copy-$$"
echo "<!-- $marker -->" >>"$client"

host="$prefix/bin/qrvhost"
home="$scratch/home"
log="$scratch/host.log"
QRVGL_PASSWORD=install-test "$host" --home "$home" init >/dev/null

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

pid=""
trap '[ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }' EXIT

# Starts the installed host away from the source tree and reads what it says until it serves
# (true) or ends (false).
serves() {
  coproc HOST { cd / && exec env -u QRVGL_WEB_ROOT "$host" --home "$home" --port "$port" 2>&1; }
  pid=$HOST_PID
  local line
  while IFS= read -r line <&"${HOST[0]}"; do
    echo "$line" >>"$log"
    case $line in *"is served at"*) return 0 ;; esac
  done
  wait "$pid" || true
  pid=""
  return 1
}

started=""
for _ in 1 2 3; do
  port=$(free_port)
  if serves; then started=1; break; fi
done
[ -n "$started" ] || { echo "the installed host did not start"; cat "$log"; exit 1; }

page=$(curl -fsS "http://127.0.0.1:$port/")
if ! grep -q "$marker" <<<"$page"; then
  echo "the installed host did not serve its installed client"; cat "$log"; exit 1
fi
echo "the installed host served its installed client"
