#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator. Without a display it
# runs the command-line tool on the bundled example project instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# build/ holds the Release programs only; tools/test.sh builds its own folders.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVZ_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/zivizazida
fi
echo
echo "No display found: running the command-line tool on the example project examples/Plant_A."
echo "\$ build/zivizazida-cli check examples/Plant_A"
build/zivizazida-cli check examples/Plant_A || true
out=$(mktemp -d)
echo "\$ build/zivizazida-cli compile examples/Plant_A -o $out/bank.bin"
build/zivizazida-cli compile examples/Plant_A -o "$out/bank.bin" || true
echo "\$ build/zivizazida-cli eds canopen examples/Plant_A $out/Plant_A.eds"
build/zivizazida-cli eds canopen examples/Plant_A "$out/Plant_A.eds" || true
echo
echo "To start the configurator, run build/zivizazida on a desktop session"
echo "(or under a virtual display: xvfb-run -a build/zivizazida)."
