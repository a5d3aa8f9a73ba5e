#!/usr/bin/env bash
# Installs the Debian packages (and the one npm package) the project needs. Safe to run again.
#
#     install-deps.sh          everything: to build, run and test
#     install-deps.sh --run    only what building and running the host program needs
set -euo pipefail
run_packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libcairo2-dev libfreetype-dev zlib1g-dev libqpdf-dev libssl-dev libboost-dev nlohmann-json3-dev libexpat1-dev
  libhunspell-dev hunspell-en-us fonts-liberation2 openssl
  # qpdf's cryptography, linked shared where the other libraries are linked from their archives
  libgnutls28-dev
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev curl
  poppler-utils libwmf-bin qpdf sqlite3
  # the rules check (scripts/check_rules.py) and the layout it checks
  python3 clang-format-14
  chromium
)
only_run=false
[ "${1:-}" = "--run" ] && only_run=true
packages=("${run_packages[@]}")
if ! $only_run; then
  packages+=("${test_packages[@]}")
  # Node.js runs the browser test; a machine that already has it keeps its own.
  command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
$only_run && exit 0

# Playwright's core package drives Debian's Chromium in the browser test (no browser download).
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  (cd "$root/web" && npm ci --no-audit --no-fund)
fi
