#!/usr/bin/env bash
# Makes the Debian package of the module (cpack), checks what it holds and
# what it depends on, lays it into a scratch root and starts the module from
# there, headless, on a tiny database: it must connect under the host user
# and end cleanly when asked to.
#
#   bash scripts/paquete.sh [build]      # the package is left in build/paquete/
set -euo pipefail
cd "$(dirname "$0")/.."
FUENTES=$PWD
BUILD=$(cd "${1:-build}" && pwd)
TMP=$(mktemp -d)
PID=""
limpiar() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -KILL "$PID" 2>/dev/null || true; fi
  rm -rf "$TMP"
}
trap limpiar EXIT
fallo() { echo "paquete: $*" >&2; exit 1; }

# ---- the package
(cd "$BUILD" && cpack --config CPackConfig.cmake -B "$BUILD/paquete" >"$TMP/cpack.log" 2>&1) \
  || { cat "$TMP/cpack.log" >&2; fallo "cpack no pudo hacer el paquete"; }
DEB=$(ls "$BUILD"/paquete/cubalia_*_amd64.deb)
echo "paquete: $DEB"

# ---- what it holds
dpkg-deb -c "$DEB" >"$TMP/contenido"
for f in ./usr/bin/cubalia ./usr/lib/cubalia/cubalia ./usr/lib/cubalia/cubalia-listados ./usr/lib/cubalia/cubalia-exportar \
         ./usr/lib/cubalia/fbroot/firebird.conf ./usr/lib/cubalia/fbroot/intl/libfbintl.so \
         ./usr/lib/cubalia/fbroot/intl/fbintl.conf ./usr/lib/cubalia/fbroot/plugins ./usr/lib/cubalia/fbroot/firebird.msg \
         ./usr/share/applications/cubalia.desktop ./usr/share/icons/hicolor/scalable/apps/cubalia.svg; do
  grep -qE " ${f//./\\.}( -> .*)?$" "$TMP/contenido" || fallo "falta $f"
done
# No test program, benchmark or stand-in of the host goes into it.
if grep -qE "/(tst_|bench_|cubalia-host|InformesAnexos|ModuloRVK|Tesela8_IMPRESION)" "$TMP/contenido"; then
  fallo "el paquete lleva programas de prueba"
fi
DEPENDE=$(dpkg-deb -f "$DEB" Depends)
for d in firebird3.0-server-core libfbclient2 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libqt6svg6 \
         qt6-translations-l10n breeze-icon-theme; do
  echo "$DEPENDE" | grep -q "$d" || fallo "no depende de $d"
done

# ---- laid into a scratch root
RAIZ=$TMP/raiz
dpkg-deb -x "$DEB" "$RAIZ"
grep -q "^ServerMode = SuperClassic" "$RAIZ/usr/lib/cubalia/fbroot/firebird.conf" || fallo "la raíz de Firebird no es SuperClassic"
[ -e "$RAIZ/usr/lib/cubalia/fbroot/plugins/libEngine12.so" ] || fallo "la raíz de Firebird no alcanza el motor"
grep -q "^Exec=cubalia$" "$RAIZ/usr/share/applications/cubalia.desktop" || fallo "la entrada de escritorio no abre cubalia"

# ---- started from there on a tiny database, as the host starts it
BD=$TMP/pequena.fdb
if [ -f "$BUILD/testtmp/plantilla.fdb" ]; then
  cp "$BUILD/testtmp/plantilla.fdb" "$BD"
else
  FIREBIRD=$BUILD/fbroot "$BUILD/bin/cubalia-host" create-db "$BD" --scale tiny >/dev/null
fi
mkdir -p "$TMP/trabajo" "$TMP/casa"
(cd "$TMP/trabajo" && exec env -u FIREBIRD HOME="$TMP/casa" XDG_CONFIG_HOME="$TMP/casa/.config" QT_QPA_PLATFORM=offscreen \
   "$RAIZ/usr/bin/cubalia" 1 1 "$BD" 2 TESELA tesela X X masterkey >"$TMP/cubalia.log" 2>&1) &
PID=$!
conectado=0
for _ in $(seq 1 120); do
  kill -0 "$PID" 2>/dev/null || { cat "$TMP/cubalia.log" >&2; fallo "cubalia terminó solo"; }
  n=$(printf "SET HEADING OFF;\nSELECT COUNT(*) FROM MON\$ATTACHMENTS WHERE MON\$USER = 'TESELA';\n" \
      | FIREBIRD=$RAIZ/usr/lib/cubalia/fbroot isql-fb -user SYSDBA -q "$BD" 2>/dev/null | tr -dc '0-9')
  if [ "${n:-0}" -ge 1 ]; then conectado=1; break; fi
  sleep 0.5
done
[ $conectado -eq 1 ] || { cat "$TMP/cubalia.log" >&2; fallo "cubalia no llegó a conectar como TESELA"; }
kill -TERM "$PID"
r=0
wait "$PID" || r=$?
PID=""
[ $r -eq 0 ] || { cat "$TMP/cubalia.log" >&2; fallo "cubalia terminó con $r al pedirle que acabara"; }
echo "paquete: instalado en una raíz de prueba, arrancado y conectado como TESELA: correcto"
