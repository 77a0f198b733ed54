#!/usr/bin/env bash
# Redraws docs/movimiento-diario.png: the tile "Mov. Diario Almacén" opens its
# window on the demo database (made by scripts/demo.sh), drawn headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BD="${XDG_DATA_HOME:-$HOME/.local/share}/cubalia-demo/demo.fdb"
export FIREBIRD="$PWD/build/fbroot"
[ -f "$BD" ] || build/bin/cubalia-host create-db "$BD" --scale demo
mkdir -p docs
CUBALIA_BD_ALMACEN="$BD" CUBALIA_CAPTURA_ALMACEN="$PWD/docs/movimiento-diario.png" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build -R '^tst_ventanaalmacen$' --output-on-failure >/dev/null
echo "docs/movimiento-diario.png"
