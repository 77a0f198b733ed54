#!/usr/bin/env bash
# Saves a picture of the main window's tile board (1366x768, headless) in
# docs/principal.png, through the main window's test, which draws it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
mkdir -p docs
CUBALIA_CAPTURA="$PWD/docs/principal.png" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build -R '^tst_principal$' --output-on-failure >/dev/null
echo "docs/principal.png"
