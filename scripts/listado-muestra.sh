#!/usr/bin/env bash
# Prints the shipped bonus-listing template over made-up data and keeps its
# first page as docs/listado-muestra.png (and the whole PDF beside it when
# asked: listado-muestra.sh --pdf).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD="${BUILD:-build}"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target cubalia-listado-muestra >/dev/null
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
QT_QPA_PLATFORM=offscreen "$BUILD/bin/cubalia-listado-muestra" \
  listings/plantillas/8840-bonificaciones-clientes.xml "$TMP/listado-muestra.pdf" 120
mkdir -p docs
pdftoppm -png -r 110 -f 1 -l 1 -singlefile "$TMP/listado-muestra.pdf" docs/listado-muestra
if [ "${1:-}" = "--pdf" ]; then
  cp "$TMP/listado-muestra.pdf" docs/listado-muestra.pdf
fi
echo "docs/listado-muestra.png"
