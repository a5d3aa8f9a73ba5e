#!/usr/bin/env bash
# Installs what running needs, builds the host program (not the tests), creates the demo
# installation on first start, and serves the ledger to a browser on this machine. Arguments go to
# qrvhost (for example --port 9000).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
# Optimised lightly and without debugging information: that halves the compile on a small machine,
# and the demo company is small. An office's own build is a full Release (README).
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DQRV_TESTS=OFF
cmake --build build/demo --target qrvhost
home="${QRVGL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qrvgl}"
if [ ! -e "$home/control/control.sqlite" ]; then
  build/demo/qrvhost --home "$home" init
fi
echo "Open http://127.0.0.1:${QRVGL_PORT:-8080}/ in a browser on this machine."
exec build/demo/qrvhost --home "$home" --port "${QRVGL_PORT:-8080}" "$@"
