#!/usr/bin/env bash
# Builds the module, makes a demo database (embedded Firebird) and starts the
# module on it beside the host stand-in, as the host would start it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
DATOS="${XDG_DATA_HOME:-$HOME/.local/share}/cubalia-demo"
mkdir -p "$DATOS"
BD="$DATOS/demo.fdb"
export FIREBIRD="$PWD/build/fbroot"
if [ ! -f "$BD" ]; then
  build/bin/cubalia-host create-db "$BD" --scale demo
  # Every template the module prints with (bonus listing 8840, commission
  # settlement 8860, commission rules 8870) for the print window, once: an
  # import replaces a template of the same name, so later starts leave the
  # ones the user may have changed alone.
  for PLANTILLA in listings/plantillas/*.xml; do
    ISC_USER=SYSDBA build/bin/cubalia-listados importar "$BD" "$PLANTILLA" >/dev/null || echo "aviso: plantilla $PLANTILLA no importada" >&2
  done
fi
# The module's installation as its first start leaves it, with the demo
# data that needs its columns: a discount and an open promotion, the
# promotion group "HOST" (customers 3 to 8) and the summer calendar "VER",
# so "Promociones Abiertas" > "Añadir" can create an open promotion by
# minimum monthly sale for the group (one copy per customer of it).
# Run in the data folder, where its update logs go; a second run adds nothing.
(cd "$DATOS" && "$OLDPWD/build/bin/cubalia-host" install-module "$BD" >/dev/null) || echo "aviso: módulo no instalado" >&2
# The bonus listing procedure the module holds for the host's installer
# (recorded in BDT8: a second run does nothing).
build/bin/cubalia-host install-host-scripts "$BD" >/dev/null || echo "aviso: scripts del host no instalados" >&2
# The host stand-in answers the module's messages (it makes a load's
# delivery notes when asked to print them). Its socket lives in a folder of
# this demo's own, so two demos of one user never answer each other.
export CUBALIA_CARPETA_HOST="$DATOS/host"
mkdir -p "$CUBALIA_CARPETA_HOST"
chmod 700 "$CUBALIA_CARPETA_HOST"
build/bin/cubalia-host serve --db "$BD" --log "$DATOS/host-mensajes.log" &
PEER=$!
trap 'kill $PEER 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  [ -S "$CUBALIA_CARPETA_HOST/TFormPrincipalT8SQL" ] && break
  kill -0 "$PEER" 2>/dev/null || { echo "error: el sustituto del host no ha arrancado" >&2; exit 1; }
  sleep 0.1
done
[ -S "$CUBALIA_CARPETA_HOST/TFormPrincipalT8SQL" ] || { echo "error: el sustituto del host no escucha" >&2; exit 1; }
# The sibling programs' stand-ins show what they received in a small window.
export CUBALIA_ANEXO_VENTANA=1
# The Damm and Heineken files of the demo's own month, on a copy of the demo
# database, checked against their golden files and uploaded to a local FTP
# server; CUBALIA_DEMO_EXPORTACIONES=0 skips it.
if [ "${CUBALIA_DEMO_EXPORTACIONES:-1}" != 0 ]; then
  bash scripts/demo_exportaciones.sh "$BD" "$DATOS/exportaciones" || echo "aviso: exportaciones de demostración distintas de sus ficheros de referencia" >&2
fi
# company, group, database, user id, user, password, -, -, administrator password
build/bin/cubalia 1 1 "$BD" 2 TESELA tesela X X masterkey
