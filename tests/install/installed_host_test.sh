#!/usr/bin/env bash
# Installs the built host into a scratch prefix outside the source tree, starts the installed
# program there and fetches its start page: the page must be the installed copy of the client.
# Arguments: the build folder, a scratch folder.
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
QRVGL_PASSWORD=install-test "$host" --home "$home" init >/dev/null
port=$((20000 + $$ % 20000))
cd /
env -u QRVGL_WEB_ROOT "$host" --home "$home" --port "$port" >"$scratch/host.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

page=""
for _ in $(seq 1 100); do
  if page=$(curl -fsS "http://127.0.0.1:$port/" 2>/dev/null); then break; fi
  sleep 0.1
done
if ! grep -q "$marker" <<<"$page"; then
  echo "the installed host did not serve its installed client"; cat "$scratch/host.log"; exit 1
fi
echo "the installed host served its installed client"
