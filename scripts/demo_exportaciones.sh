#!/usr/bin/env bash
# The Damm and Heineken exports of the demo database's own month (November
# 2024 in the demo made for 15/12/2026, the default), written by the headless
# command on a copy of the demo database, compared byte for byte with the
# golden files kept in tests/damm/demo, and, when python3-pyftpdlib is
# installed, uploaded to an FTP server of this script's own on 127.0.0.1
# (the uploaded bytes are compared too).
#
#   scripts/demo_exportaciones.sh BD [CARPETA]
#
# CARPETA (default: a temporary folder) receives the files. The demo
# database itself is not changed: the on-behalf export moves a shipment
# counter, so the exports run on a copy.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "uso: scripts/demo_exportaciones.sh BD [CARPETA]" >&2
  exit 2
fi
BD="$1"
DESDE=01/11/2024
HASTA=30/11/2024
GOLDEN="$PWD/tests/damm/demo"
export FIREBIRD="${FIREBIRD:-$PWD/build/fbroot}"
export ISC_USER=SYSDBA

TRABAJO="$(mktemp -d)"
SERVIDOR=""
terminar() {
  if [ -n "$SERVIDOR" ]; then kill "$SERVIDOR" 2>/dev/null || true; fi
  rm -rf "$TRABAJO"
}
trap terminar EXIT
SALIDA="${2:-$TRABAJO/ficheros}"
mkdir -p "$SALIDA"

COPIA="$TRABAJO/demo.fdb"
cp "$BD" "$COPIA"
# The module's version groups and the three operators' sets (a group or an
# object already there is left as it is).
build/bin/cubalia-host install-module "$COPIA" >/dev/null
build/bin/cubalia-host install-operators "$COPIA" 7 2 11 >/dev/null

# The FTP server, when there is one to start: a user "demo" whose home is a
# folder of its own, on a free port of 127.0.0.1.
# Debian's own interpreter, where the package installs it (a python3 earlier
# in the path may not see it).
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
SUBIR=()
if "$PYTHON" -c 'import pyftpdlib' 2>/dev/null; then
  mkdir -p "$TRABAJO/ftp"
  CLAVE_FTP="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export CLAVE_FTP
  "$PYTHON" - "$TRABAJO/ftp" "$TRABAJO/puerto" <<'EOF' >"$TRABAJO/ftp.log" 2>&1 &
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
a = DummyAuthorizer()
a.add_user("demo", os.environ["CLAVE_FTP"], sys.argv[1], perm="elradfmw")
h = FTPHandler
h.authorizer = a
h.passive_ports = range(40000, 40100)
s = FTPServer(("127.0.0.1", 0), h)
with open(sys.argv[2] + ".tmp", "w") as f:
    f.write(str(s.socket.getsockname()[1]))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
s.serve_forever()
EOF
  SERVIDOR=$!
  for _ in $(seq 50); do [ -f "$TRABAJO/puerto" ] && break; sleep 0.1; done
  if [ -f "$TRABAJO/puerto" ]; then
    SUBIR=(--subir --ftp-servidor 127.0.0.1 --ftp-puerto "$(cat "$TRABAJO/puerto")" --ftp-usuario demo)
  else
    echo "aviso: el servidor FTP de prueba no arrancó; no se sube nada" >&2
  fi
else
  echo "aviso: python3-pyftpdlib no está instalado; no se sube nada" >&2
fi

for OPERADOR in damm damm-detallado damm-nacionales damm-condiciones heineken heineken-terceros; do
  CUBALIA_FTP_CLAVE="${CLAVE_FTP:-}" build/bin/cubalia-exportar "$OPERADOR" --desde "$DESDE" --hasta "$HASTA" \
    --carpeta "$SALIDA" --bd "$COPIA" "${SUBIR[@]}"
done

# Byte for byte with the golden files; the on-behalf files carry the export
# date where the golden files read HOYHOYHO.
HOY="$(date +%Y%m%d)"
FALLOS=0
for G in "$GOLDEN"/*; do
  F="$SALIDA/$(basename "$G")"
  case "$(basename "$G")" in
    ALBAT_*) ESCRITO="$TRABAJO/$(basename "$G").comparado"; sed "s/$HOY/HOYHOYHO/g" "$F" >"$ESCRITO" ;;
    *) ESCRITO="$F" ;;
  esac
  if cmp -s "$G" "$ESCRITO"; then
    echo "igual: $(basename "$G")"
  else
    echo "DISTINTO: $(basename "$G")" >&2
    FALLOS=$((FALLOS + 1))
  fi
done
if command -v unzip >/dev/null; then
  for F in 20985Ventas.dat 20985Clientes.dat; do
    if unzip -p "$SALIDA/20985.hek" "$F" | cmp -s - "$SALIDA/$F"; then
      echo "igual: 20985.hek/$F"
    else
      echo "DISTINTO: 20985.hek/$F" >&2
      FALLOS=$((FALLOS + 1))
    fi
  done
fi
if [ ${#SUBIR[@]} -gt 0 ]; then
  for F in "$TRABAJO"/ftp/*; do
    if cmp -s "$F" "$SALIDA/$(basename "$F")"; then
      echo "subido: $(basename "$F")"
    else
      echo "SUBIDO DISTINTO: $(basename "$F")" >&2
      FALLOS=$((FALLOS + 1))
    fi
  done
fi
if [ $# -ge 2 ]; then echo "ficheros en $SALIDA"; fi
[ "$FALLOS" -eq 0 ]
