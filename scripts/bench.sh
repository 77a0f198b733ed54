#!/usr/bin/env bash
# Runs every benchmark of bench/ and prints one table: benchmark, measure,
# size, module time, plain time, ratio, target, met; and the machine's load
# average before and after. A benchmark that fails, hangs past its time or
# prints no result still has its row, marked.
#
#   bash scripts/bench.sh [--scale demo|medium] [--solo NOMBRE,...] [--sin-compilar] [--tabla]
#
# --tabla prints again the table of the last run of that scale, running nothing.
#
# The stand-in database of the scale (with the module and the host scripts
# installed) is built once into build/bench-datos/ and reused; each benchmark
# works on a fresh copy of it (many change the database). The output of each
# run is kept in build/bench-datos/registros/. BENCH_TIEMPO (seconds, 1800 by
# default) ends a benchmark that runs longer.
set -uo pipefail
cd "$(dirname "$0")/.."
RAIZ=$PWD
ESCALA=demo
SOLO=""
COMPILAR=1
SOLO_TABLA=0
while [ $# -gt 0 ]; do
    case "$1" in
        --scale) ESCALA="${2:-}"; shift 2 ;;
        --solo) SOLO="${2:-}"; shift 2 ;;
        --sin-compilar) COMPILAR=0; shift ;;
        --tabla) SOLO_TABLA=1; COMPILAR=0; shift ;;
        *) echo "uso: bash scripts/bench.sh [--scale demo|medium] [--solo NOMBRE,...] [--sin-compilar] [--tabla]" >&2; exit 2 ;;
    esac
done
case "$ESCALA" in demo|medium) ;; *) echo "escala no válida: $ESCALA (demo o medium)" >&2; exit 2 ;; esac

BUILD=$RAIZ/build
BIN=$BUILD/bin
DATOS=$BUILD/bench-datos
REG=$DATOS/registros/$ESCALA
TIEMPO=${BENCH_TIEMPO:-1800}
mkdir -p "$DATOS" "$REG"
export FIREBIRD=${FIREBIRD:-$BUILD/fbroot}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
CARGA_ANTES=$(cut -d' ' -f1-3 /proc/loadavg)

# Every benchmark: name, arguments (BD stands for a fresh copy of the base).
BENCHS=(
    "bench_fbcliente|BD"
    "bench_conjunto_datos|BD"
    "bench_listado_pdf|"
    "bench_progreso|"
    "bench_arranque|$ESCALA"
    "bench_busqueda_clientes|"
    "bench_repartos|lotes BD"
    "bench_repartos|generar BD"
    "bench_repartos|seleccion BD"
    "bench_almacen|BD"
    "bench_promociones|BD"
    "bench_operadores|"
    "bench_bonificaciones|BD"
    "bench_historico|BD"
    "bench_comisiones|BD"
    "bench_mantenimiento|incidencias BD"
    "bench_mantenimiento|busqueda BD"
    "bench_liquidacion|BD"
    "bench_fabricantes|BD"
    "bench_mantenimiento_promociones|BD"
    "bench_liquidaciones|BD"
    "bench_mahou|BD"
    "bench_abiertas|BD 1000 150"
    "bench_valoracion|BD"
    "bench_damm|BD"
    "bench_heineken|BD"
)

elegido() {
    [ -z "$SOLO" ] && return 0
    case ",$SOLO," in *",$1,"*) return 0 ;; esac
    return 1
}

if [ "$SOLO_TABLA" = 1 ]; then
    [ -f "$REG/filas.tsv" ] || { echo "no hay ninguna ejecución de la escala $ESCALA" >&2; exit 1; }
    BENCHS=()
fi

if [ "$COMPILAR" = 1 ]; then
    objetivos="cubalia-host"
    for b in "${BENCHS[@]}"; do
        n=${b%%|*}
        elegido "$n" && case " $objetivos " in *" $n "*) ;; *) objetivos="$objetivos $n" ;; esac
    done
    echo "compilando: $objetivos" >&2
    # A benchmark that does not build gets its row marked below.
    for o in $objetivos; do
        cmake --build "$BUILD" -j2 --target "$o" >"$REG/compilar-$o.log" 2>&1 || echo "no compila: $o" >&2
    done
fi

BASE=$DATOS/base-$ESCALA.fdb
if [ "$SOLO_TABLA" = 0 ] && [ ! -f "$BASE" ]; then
    echo "creando la base $ESCALA..." >&2
    rm -f "$BASE.tmp.fdb"
    if "$BIN/cubalia-host" create-db "$BASE.tmp.fdb" --scale "$ESCALA" >"$REG/base.log" 2>&1 &&
        (cd "$DATOS" && "$BIN/cubalia-host" install-module "$BASE.tmp.fdb" >>"$REG/base.log" 2>&1) &&
        (cd "$DATOS" && "$BIN/cubalia-host" install-host-scripts "$BASE.tmp.fdb" >>"$REG/base.log" 2>&1); then
        mv "$BASE.tmp.fdb" "$BASE"
    else
        echo "no se pudo crear la base (ver $REG/base.log)" >&2
        rm -f "$BASE.tmp.fdb"
    fi
fi

FILAS=$REG/filas.tsv
[ "$SOLO_TABLA" = 1 ] || : >"$FILAS"
for b in "${BENCHS[@]}"; do
    n=${b%%|*}
    args=${b#*|}
    elegido "$n" || continue
    etiqueta="$n${args:+ ${args//BD/}}"
    etiqueta=$(echo "$etiqueta" | tr -s ' ' | sed 's/ *$//')
    fichero=$(echo "$etiqueta" | tr ' /' '__')
    salida=$REG/$fichero.out
    copia=""
    linea=()
    for a in $args; do
        if [ "$a" = BD ]; then
            copia=$DATOS/trabajo-$fichero.fdb
            cp "$BASE" "$copia" 2>/dev/null || copia=""
            linea+=("${copia:-$BASE-falta}")
        else
            linea+=("$a")
        fi
    done
    if [ ! -x "$BIN/$n" ]; then
        printf '%s\tNO COMPILA\n' "$etiqueta" >>"$FILAS"
        continue
    fi
    echo "== $etiqueta" >&2
    inicio=$(date +%s)
    (cd "$DATOS" && timeout --signal=TERM --kill-after=30 "$TIEMPO" "$BIN/$n" "${linea[@]}") >"$salida" 2>"$REG/$fichero.err"
    rc=$?
    fin=$(date +%s)
    [ -n "$copia" ] && rm -f "$copia"
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
        estado="TIEMPO AGOTADO (${TIEMPO} s)"
    elif [ "$rc" != 0 ]; then
        estado="FALLO (estado $rc)"
    else
        estado="ok"
    fi
    printf '%s\t%s\t%s\t%s\n' "$etiqueta" "$estado" "$((fin - inicio))" "$salida" >>"$FILAS"
done

CARGA_DESPUES=$(cut -d' ' -f1-3 /proc/loadavg)
# The load of the run is kept with its rows, for --tabla.
if [ "$SOLO_TABLA" = 1 ] && [ -f "$REG/carga.txt" ]; then
    IFS='|' read -r CARGA_ANTES CARGA_DESPUES <"$REG/carga.txt"
else
    echo "$CARGA_ANTES|$CARGA_DESPUES" >"$REG/carga.txt"
fi
python3 - "$FILAS" "$ESCALA" "$CARGA_ANTES" "$CARGA_DESPUES" <<'PY'
import re, sys

filas, escala, antes, despues = sys.argv[1:5]

# Targets of the measures that have one (benchmark, first word of its line).
OBJETIVOS = {
    ("bench_mantenimiento", "incidencias"): ("razon", 2.0),
    ("bench_mantenimiento", "busqueda"): ("tiempo", 0.5),
    ("bench_abiertas", "confirmar"): ("razon", 1.5),
    ("bench_almacen", "confirmar:"): ("razon", 5.0),
    ("bench_valoracion", "listado1"): ("tiempo", 10.0),
}

NUM = r"([0-9]+(?:\.[0-9]+)?)"
def segundos(valor, unidad, clave):
    v = float(valor)
    if unidad == "ms" or clave.endswith("ms") or clave.startswith("ms_") or "_ms_" in clave:
        return v / 1000.0
    return v

# The keys of the module's time and of the plain time, the more particular first.
MODULO = ["tiempo", "apertura_s", "todo_s", "conjunto+modelo", "exportar", "exportacion", "preparacion", "importar",
          "generacion", "capa", "kit", "motor", "con ventana", "ventana", "confirmar"]
PLANO = ["plano", "lectura_plana_s", "lectura_plana_entera", "lectura_plana", "lectura plana", "lectura_procedimientos",
         "API directa", "QFile plano", "inserciones planas", "sin ventana", "crudo", "escrituras planas", "lectura="]

def tiempo(linea, claves):
    for k in claves:
        sep = "" if k.endswith("=") else r"[=:]?"
        m = re.search(r"(?<![\w])" + re.escape(k) + sep + r"\s*" + NUM + r"\s*(ms|s)?(?![\w])", linea)
        if m:
            return segundos(m.group(1), m.group(2) or "", k)
    return None

def razon(linea):
    m = re.search(r"(?<![\w])(?:razon_tiempo|razon p50|razón|razon|ratio|proporcion)[=:]?\s*x?" + NUM, linea)
    return float(m.group(1)) if m else None

def tamano(linea):
    m = re.search(r"(?:filas|lineas|cabeceras|registros|clientes_grupo|clientes|pedidos|copias|pasos|articulos|lista|consumos)[=:]?\s*([0-9]+)", linea)
    if m:
        return m.group(0).replace(" ", "=")
    m = re.search(r":\s*([0-9][0-9.,]*\s+\w+)", linea)
    return m.group(1) if m else ""

def objetivo_linea(linea):
    m = re.search(r"objetivo\s*(?:=|<|\(\s*<)?\s*" + NUM + r"\s*(ms|s)?", linea)
    if not m:
        return None
    return ("tiempo", segundos(m.group(1), m.group(2) or "s", ""))

def fmt(v, suf=" s"):
    if v is None:
        return "-"
    return ("%.3f" % v if v < 10 else "%.1f" % v) + suf

tabla = []
for fila in open(filas, encoding="utf-8", errors="replace"):
    partes = fila.rstrip("\n").split("\t")
    etiqueta = partes[0]
    estado = partes[1]
    nombre = etiqueta.split()[0]
    if estado == "NO COMPILA":
        tabla.append((etiqueta, "-", "-", "-", "-", "-", "-", "NO COMPILA"))
        continue
    salida = partes[3]
    lineas = [l.strip() for l in open(salida, encoding="utf-8", errors="replace") if l.strip()]
    resultados = 0
    for l in lineas:
        mod, pla, raz = tiempo(l, MODULO), tiempo(l, PLANO), razon(l)
        # Measures given per copy on both sides compare per copy.
        if re.search(r"(?<![\w])ms_por_copia=", l) and "plano_ms_por_copia=" in l:
            mod, pla = tiempo(l, ["ms_por_copia"]), tiempo(l, ["plano_ms_por_copia"])
        if mod is None and raz is None:
            continue      # set-up lines (growth of the data, sizes)
        resultados += 1
        medida = l.split()[0].rstrip(":")
        if raz is None and mod and pla:
            raz = mod / pla
        obj = OBJETIVOS.get((nombre, l.split()[0])) or OBJETIVOS.get((nombre, medida)) or objetivo_linea(l)
        if obj is None:
            objt, cumple = "-", "-"
        elif obj[0] == "razon":
            objt = "razón <= %.1f" % obj[1]
            cumple = "-" if raz is None else ("sí" if raz <= obj[1] else "NO")
        else:
            objt = "< %s s" % ("%g" % obj[1])
            cumple = "-" if mod is None else ("sí" if mod < obj[1] else "NO")
        tabla.append((etiqueta, medida, tamano(l), fmt(mod), fmt(pla), "-" if raz is None else "%.2f" % raz, objt, cumple))
    if estado != "ok":
        tabla.append((etiqueta, "-", "-", "-", "-", "-", "-", estado))
    elif resultados == 0:
        tabla.append((etiqueta, "-", "-", "-", "-", "-", "-", "SIN RESULTADO"))

cab = ("benchmark", "medida", "tamaño", "módulo", "plano", "razón", "objetivo", "cumple")
anchos = [max(len(str(r[i])) for r in tabla + [cab]) for i in range(len(cab))]
def imprimir(r):
    print("  ".join(str(v).ljust(anchos[i]) for i, v in enumerate(r)).rstrip())
print("escala %s; carga media (1, 5, 15 min) antes %s, después %s; %s núcleos" % (escala, antes, despues, __import__("os").cpu_count()))
imprimir(cab)
imprimir(tuple("-" * a for a in anchos))
for r in tabla:
    imprimir(r)
PY
