#!/usr/bin/env bash
# A picture of the customer search window after a search by name on the
# demo database, kept as docs/busqueda.png for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD="${BUILD:-build}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target cubalia-host captura_busqueda >/dev/null
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
export FIREBIRD="$PWD/$BUILD/fbroot"
"$BUILD/bin/cubalia-host" create-db "$TMP/demo.fdb" --scale demo >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$BUILD/bin/captura_busqueda" "$TMP/demo.fdb" docs/busqueda.png "${1:-bar}"
