#!/usr/bin/env bash
# Installs what running needs, builds the host program (not the tests), creates the demo
# installation on first start, and serves the ledger to a browser on this machine. Arguments go to
# qrvhost (for example --port 9000).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_TESTS=OFF
cmake --build build/release --target qrvhost
home="${QRVGL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qrvgl}"
if [ ! -e "$home/control/control.sqlite" ]; then
  build/release/qrvhost --home "$home" init
fi
echo "Open http://127.0.0.1:${QRVGL_PORT:-8080}/ in a browser on this machine."
exec build/release/qrvhost --home "$home" --port "${QRVGL_PORT:-8080}" "$@"
