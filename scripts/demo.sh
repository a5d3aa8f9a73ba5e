#!/usr/bin/env bash
# Installs what is missing, builds, and starts the ledger on the embedded demo company.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
exec build/release/qrvhost "$@"
