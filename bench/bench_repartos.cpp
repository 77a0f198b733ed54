// Delivery loads on a stand-in database (medium or large) with the module
// installed. One result line per measure:
//
//   bench_repartos lotes BD [N1 [N2]] [--paginas P]
//                                    lot allocation: a 900-line load of
//                                    lot-managed articles inserted and then
//                                    updated, once with N1 and once with N2
//                                    load lines stored (history is added in
//                                    bulk up to each size), then the ratio of
//                                    the p95 figures: the per-line cost must
//                                    stay flat (target 1.2 at most). Default
//                                    sizes 20,000 and 200,000; the full
//                                    measure is "lotes BD 200000 2000000"
//                                    (about 12 minutes of seeding on a busy
//                                    machine). The page cache is 2,048 pages
//                                    unless --paginas says otherwise.
//   bench_repartos generar BD [--servidor]
//                                    a load of 60 orders x 15 lines against
//                                    the same rows written plainly in one
//                                    transaction, with the statements each
//                                    sends; --servidor: through a Firebird
//                                    server of its own on 127.0.0.1, serving
//                                    a copy of BD, where each statement is a
//                                    network round trip
//   bench_repartos seleccion BD      "Actualizar Selección" over 2,000
//                                    pending orders
//
// Every mode can be run again on the same database: it adds what it needs
// (orders with new numbers, history up to the size asked). The database is
// changed: work on a copy.
#include "bench/MedidasBench.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "loads/DatosRepartos.h"
#include "loads/SeleccionReparto.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <firebird/Interface.h>
#include <ibase.h>

namespace {
// The page cache the module's connections run with (lotes: --paginas P to
// try another).
int g_paginasCache = 2048;
constexpr int kLineasMedidas = 900;

void ejecutar(FbConexion &c, const QString &sql)
{
    c.ejecutar(sql);
    c.commitRetaining();
}

using MedidasBench::entero;

// What a connection has sent to the engine: each is a round trip to a server.
quint64 enviadas(const FbConexion &c)
{
    return c.sentenciasEjecutadas() + c.sentenciasPreparadas();
}

// The page cache the engine gives this connection's database.
qint64 paginasCache(FbConexion &c)
{
    return entero(c, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
}

// After a bulk load the index statistics are those of the empty tables;
// a company database has them current, so they are brought up to date.
void estadisticas(FbConexion &c)
{
    ejecutar(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                               "WHERE RDB$SYSTEM_FLAG = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || TRIM(N); END"));
}

double percentil(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(qMin(int(v.size()) - 1, int(p * double(v.size()))));
}

// Pending orders of the company: numero of them, with lineas lines each, of
// lot-managed articles, in series 3, numbered from the first free number
// from 900000 on. Returns the first number given.
int sembrarPedidos(FbConexion &c, int numero, int lineas)
{
    const int primero = int(qMax<qint64>(900000, entero(c, QStringLiteral(
        "SELECT MAX(NUMERO) + 1 FROM PEDIDOSVENTA WHERE SERIEDOCUMENTO = 3 AND NUMERO >= 900000"))));
    ejecutar(c, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER; DECLARE A INTEGER; DECLARE N INTEGER; "
        "DECLARE P INTEGER; DECLARE CL INTEGER; BEGIN "
        "SELECT COUNT(*) FROM ARTICULOS WHERE LOTES = 1 INTO :N; "
        "SELECT MAX(IDCLIENTES) FROM CLIENTES INTO :CL; "
        "WHILE (I < %1) DO BEGIN P = GEN_ID(GENIDPEDIDOSVENTA, 1); "
        "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAENTREGA, CLIENTE, NOMBRECLIENTE, ESTADO, ESTADO2, ALMACEN, RUTA) "
        "VALUES (:P, 1, 3, %3 + :I, '12/15/2026', 1 + MOD(:I, :CL), 'Cliente', 'P', 'A', 1, 1); "
        "L = 0; WHILE (L < %2) DO BEGIN "
        "SELECT FIRST 1 SKIP (MOD(:I * 7 + :L * 13, :N)) IDARTICULOS FROM ARTICULOS WHERE LOTES = 1 ORDER BY IDARTICULOS INTO :A; "
        "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, CANTIDADPEDIDASTOCK1, "
        "CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2) "
        "VALUES (GEN_ID(GENIDLINEASPEDIDOVENTA, 1), :P, :L + 1, :A, 1, 2, 0, 0, 0, 2, 0); L = L + 1; END "
        "I = I + 1; END END").arg(numero).arg(lineas).arg(primero));
    return primero;
}

struct Sesion {
    TDatosSesion sesion;
    TDatos datos{sesion};
    Sesion(const QString &ruta, const QString &clave)
    {
        datos.GuardarParametros(MedidasBench::parametrosSesion(ruta, clave));
        sesion.BaseDatosTesela8.setPaginasCache(g_paginasCache);
        if (!datos.AbrirBaseDeDatos())
            throw ErrorCubalia(QStringLiteral("no se pudo abrir %1").arg(ruta));
    }
    FbConexion &conexion() { return sesion.BaseDatosTesela8; }
};

// ---- lot allocation against a growing history

// The lot triggers of the load lines, on or off (a bench run that was cut
// short may have left them off: every run starts by switching them on).
void disparadoresLotes(FbConexion &c, bool activos)
{
    for (const char *t : {"REPARTOSLINEAS1", "REPARTOSLINEAS2"})
        ejecutar(c, QStringLiteral("ALTER TRIGGER %1 %2").arg(QLatin1String(t), activos ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

class DisparadoresLotesApagados {
public:
    explicit DisparadoresLotesApagados(FbConexion &c) : m_c(c) { disparadoresLotes(m_c, false); }
    ~DisparadoresLotesApagados()
    {
        try {
            disparadoresLotes(m_c, true);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bench_repartos: los disparadores de lotes siguen inactivos: %s\n", qPrintable(TextoExcepcion(e)));
        }
    }
    DisparadoresLotesApagados(const DisparadoresLotesApagados &) = delete;
    DisparadoresLotesApagados &operator=(const DisparadoresLotesApagados &) = delete;

private:
    FbConexion &m_c;
};

// The numbers 0 .. n-1 (n at most 1,000,000) as the rows K of "N", for an
// INSERT … SELECT.
QString numeros(qint64 n)
{
    return QStringLiteral("WITH RECURSIVE D (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM D WHERE I < 999), "
                          "N (K) AS (SELECT A.I * 1000 + B.I FROM D A CROSS JOIN D B WHERE A.I <= %1 AND A.I * 1000 + B.I < %2) ")
        .arg((n - 1) / 1000)
        .arg(n);
}

qint64 reservar(FbConexion &c, const QString &generador, qint64 n)
{
    return entero(c, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generador).arg(n)) - n + 1;
}

// Settled loads of the central store (state 2, 300 lines each) until the
// database holds `hasta` load lines; every third line of a lot-managed
// article has a row for each lot of its article, as the allocation left
// them. In bulk: blocks of 250,000 lines, each an INSERT … SELECT, with the
// lot triggers off (settled lines hold no lots); then the statistics.
void sembrarHistoria(FbConexion &c, qint64 hasta)
{
    qint64 faltan = hasta - entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS"));
    if (faltan <= 0)
        return;
    const qint64 articulos = entero(c, QStringLiteral("SELECT MAX(IDARTICULOS) FROM ARTICULOS"));
    const qint64 clientes = entero(c, QStringLiteral("SELECT MAX(IDCLIENTES) FROM CLIENTES"));
    {
        DisparadoresLotesApagados apagados(c);
        while (faltan > 0) {
            const qint64 n = qMin<qint64>(faltan, 250000);
            const qint64 cabeceras = (n + 299) / 300;
            const qint64 c0 = reservar(c, QStringLiteral("GENIDREPARTOSCABECERA"), cabeceras);
            const qint64 l0 = reservar(c, QStringLiteral("GENIDREPARTOSLINEAS"), n);
            ejecutar(c, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, FECHA) "
                                       "%1 SELECT %2 + K, %2 + K, 2, 1, 2, '1/1/2026' FROM N")
                            .arg(numeros(cabeceras)).arg(c0));
            ejecutar(c, QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, UNIDADES_PEDIDAS1, "
                                       "UNIDADES_PEDIDAS2, IDEMPRESA) "
                                       "%1 SELECT %2 + K, %3 + FLOOR(K / 300), 1 + MOD(K * 31, %4), 1 + MOD(K, %5), 12, 0, 1 FROM N")
                            .arg(numeros(n)).arg(l0).arg(c0).arg(articulos).arg(clientes));
            ejecutar(c, QStringLiteral("INSERT INTO LOTESLINEAREPARTO (IDLOTESLINEAREPARTO, LOTE, LINEAREPARTO, CANTIDADPEDIDASTOCK1, "
                                       "CANTIDADPEDIDASTOCK2, CANTIDADALBARANADASTOCK1, CANTIDADALBARANADASTOCK2) "
                                       "SELECT GEN_ID(GENIDLOTESLINEAREPARTO, 1), L.IDLOTES, RL.IDREPARTOSLINEAS, 4, 0, 0, 0 "
                                       "FROM REPARTOSLINEAS RL JOIN LOTES L ON L.ARTICULO = RL.ARTICULO "
                                       "WHERE RL.IDREPARTOSLINEAS BETWEEN %1 AND %2 AND MOD(RL.IDREPARTOSLINEAS, 3) = 0")
                            .arg(l0).arg(l0 + n - 1));
            faltan -= n;
        }
    }
    estadisticas(c);
}

// Forty pending loads of the central store, 200 lines each, allocated by
// the triggers: the reservations every new line is weighed against.
void sembrarPendientes(FbConexion &c)
{
    const qint64 hay = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE ESTADO = 0 AND IDALMACENORIGEN = 1"));
    if (hay >= 40)
        return;
    ejecutar(c, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE R INTEGER; DECLARE NA INTEGER; BEGIN "
        "SELECT MAX(IDARTICULOS) FROM ARTICULOS INTO :NA; "
        "WHILE (I < %1) DO BEGIN IF (MOD(I, 200) = 0) THEN BEGIN R = GEN_ID(GENIDREPARTOSCABECERA, 1); "
        "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, FECHA) "
        "VALUES (:R, :R, 0, 1, 2, '12/15/2026'); END "
        "INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, UNIDADES_PEDIDAS1, UNIDADES_PEDIDAS2, IDEMPRESA) "
        "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :R, 1 + MOD(:I * 7, :NA), 1, 1, 0, 1); I = I + 1; END END").arg((40 - hay) * 200));
}

// CPU time of this thread, in ms: the embedded engine runs each statement,
// its triggers included, in the calling thread, so this is the work of the
// statement without the waits a busy machine adds to the clock.
double msCpuHilo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// p50 and p95 of one set of per-line times, by the clock and by CPU time.
struct Tiempos {
    QVector<double> reloj, cpu;
    double p(bool enCpu, double q) const { return percentil(enCpu ? cpu : reloj, q); }
};

// Pages this attachment has asked its cache for, and read from the file,
// as the engine counts them for the attachment: what the work costs
// whatever else the machine is doing.
struct Paginas {
    qint64 pedidas = 0, leidas = 0;
};
Paginas paginasAdjunto(FbConexion &c)
{
    Firebird::ThrowStatusWrapper st(Firebird::fb_get_master_interface()->getStatus());
    const unsigned char items[] = {isc_info_fetches, isc_info_reads, isc_info_end};
    unsigned char buf[64] = {};
    try {
        c.attachment()->getInfo(&st, sizeof items, items, sizeof buf, buf);
    } catch (...) {
        st.dispose();
        throw ErrorCubalia(QStringLiteral("el motor no dio sus contadores de páginas"));
    }
    st.dispose();
    Paginas p;
    for (const unsigned char *q = buf; q < buf + sizeof buf - 3 && *q != isc_info_end;) {
        const unsigned char item = *q++;
        const short largo = short(isc_portable_integer(q, 2));
        q += 2;
        const qint64 valor = isc_portable_integer(q, largo);
        q += largo;
        if (item == isc_info_fetches)
            p.pedidas = valor;
        else if (item == isc_info_reads)
            p.leidas = valor;
    }
    return p;
}

struct MedidaLotes {
    qint64 guardadas = 0, filasLote = 0, pendientes = 0, paginasCache = 0;
    double segundosSiembra = 0;
    // Page fetches and file reads per line (insert then update), fewest
    // of the rounds.
    double pedidasLinea[2] = {1e9, 1e9}, leidasLinea[2] = {1e9, 1e9};
    // Best round of kRondas for each figure: what the allocation costs
    // without a neighbour's burst of work in it.
    double insertar[2][2] = {{1e9, 1e9}, {1e9, 1e9}};     // [cpu][p50, p95]
    double actualizar[2][2] = {{1e9, 1e9}, {1e9, 1e9}};
};
constexpr int kRondas = 5;

void mejor(double (&m)[2][2], const Tiempos &t)
{
    for (int cpu = 0; cpu < 2; ++cpu) {
        m[cpu][0] = qMin(m[cpu][0], t.p(cpu, 0.5));
        m[cpu][1] = qMin(m[cpu][1], t.p(cpu, 0.95));
    }
}

// The history is brought to `guardadas` lines; then, on a connection of its
// own as the module opens it, in each round a load of 900 lines of
// lot-managed articles goes in as generation writes it (one unit of work,
// so the measure is the allocation and not the disk's flush per commit),
// every line is changed once, as a settlement does, and the load is settled
// so it holds nothing afterwards.
MedidaLotes medirLotes(const QString &ruta, qint64 guardadas)
{
    MedidaLotes m;
    {
        Sesion s(ruta, QString());
        FbConexion &c = s.conexion();
        m.segundosSiembra = MedidasBench::segundos([&] {
            disparadoresLotes(c, true);
            ejecutar(c, QStringLiteral("UPDATE EMPRESAS SET RAPPELS = 1 WHERE IDEMPRESAS = 1"));
            sembrarHistoria(c, guardadas);
            sembrarPendientes(c);
        });
    }
    Sesion s(ruta, QString());
    FbConexion &c = s.conexion();
    m.guardadas = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS"));
    m.filasLote = entero(c, QStringLiteral("SELECT COUNT(*) FROM LOTESLINEAREPARTO"));
    m.pendientes = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE ESTADO = 0 AND IDALMACENORIGEN = 1"));
    m.paginasCache = paginasCache(c);

    QVector<int> articulos;
    {
        FbSentencia q(c, QStringLiteral("SELECT A.IDARTICULOS FROM ARTICULOS A WHERE A.LOTES = 1 AND EXISTS (SELECT 1 FROM LOTES L "
                                        "JOIN LOTESALMACEN S ON S.LOTE = L.IDLOTES AND S.ALMACEN = 1 "
                                        "WHERE L.ARTICULO = A.IDARTICULOS AND S.CANTIDADSTOCK1 > 0.01) ORDER BY A.IDARTICULOS"));
        q.abrir();
        while (q.siguiente())
            articulos << int(q.entero(0));
    }
    if (articulos.isEmpty())
        throw ErrorCubalia(QStringLiteral("no hay artículos con lotes en el almacén 1"));
    FbSentencia ins(c, QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, CAJAS_PEDIDAS, CAJAS_CARGADAS, "
                                      "UNIDADES_PEDIDAS1, UNIDADES_CARGADAS1, UNIDADES_PEDIDAS2, UNIDADES_CARGADAS2, IDEMPRESA) "
                                      "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :R, :A, 1, 1, 1, 6, 6, 0, 0, 1) RETURNING IDREPARTOSLINEAS"));
    FbSentencia upd(c, QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_PEDIDAS1 = UNIDADES_PEDIDAS1 + 1 WHERE IDREPARTOSLINEAS = :Id"));
    QElapsedTimer t;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        const int reparto = int(reservar(c, QStringLiteral("GENIDREPARTOSCABECERA"), 1));
        ejecutar(c, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, FECHA) "
                                   "VALUES (%1, %1, 0, 1, 2, '12/16/2026')").arg(reparto));
        Tiempos tInsertar, tActualizar;
        QVector<int> lineas;
        Paginas antes = paginasAdjunto(c);
        auto paginas = [&](int cual) {
            const Paginas ahora = paginasAdjunto(c);
            m.pedidasLinea[cual] = qMin(m.pedidasLinea[cual], double(ahora.pedidas - antes.pedidas) / kLineasMedidas);
            m.leidasLinea[cual] = qMin(m.leidasLinea[cual], double(ahora.leidas - antes.leidas) / kLineasMedidas);
            antes = paginasAdjunto(c);
        };
        {
            UnidadTrabajo u(c);
            for (int i = 0; i < kLineasMedidas; ++i) {
                t.start();
                const double cpu = msCpuHilo();
                ins.setParametro(QStringLiteral("R"), reparto);
                ins.setParametro(QStringLiteral("A"), articulos.at((i * 37 + ronda * 11) % articulos.size()));
                ins.ejecutar();
                lineas << int(ins.valor(0).toInt());
                tInsertar.cpu << msCpuHilo() - cpu;
                tInsertar.reloj << double(t.nsecsElapsed()) / 1e6;
            }
            u.confirmar();
        }
        paginas(0);
        {
            UnidadTrabajo u(c);
            for (int id : lineas) {
                t.start();
                const double cpu = msCpuHilo();
                upd.setParametro(QStringLiteral("Id"), id);
                upd.ejecutar();
                tActualizar.cpu << msCpuHilo() - cpu;
                tActualizar.reloj << double(t.nsecsElapsed()) / 1e6;
            }
            u.confirmar();
        }
        paginas(1);
        if (entero(c, QStringLiteral("SELECT COUNT(*) FROM LOTESLINEAREPARTO R JOIN REPARTOSLINEAS RL ON RL.IDREPARTOSLINEAS = R.LINEAREPARTO "
                                     "WHERE RL.REPARTOCABECERA = %1").arg(reparto)) == 0)
            throw ErrorCubalia(QStringLiteral("la carga medida no recibió lotes: no se midió la asignación"));
        ejecutar(c, QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 2 WHERE IDREPARTOSCABECERA = %1").arg(reparto));
        mejor(m.insertar, tInsertar);
        mejor(m.actualizar, tActualizar);
    }
    return m;
}

int lotes(const QString &ruta, const QList<qint64> &tamanos)
{
    QVector<MedidaLotes> medidas;
    for (qint64 n : tamanos) {
        const MedidaLotes m = medirLotes(ruta, n);
        std::printf("lotes: %lld lineas guardadas, %lld filas de lote, %lld cargas pendientes, cache %lld paginas; "
                    "por linea, mejor de %d rondas de %d: insertar p50 %.3f ms p95 %.3f ms (CPU p50 %.3f ms p95 %.3f ms, "
                    "%.0f paginas pedidas, %.2f leidas), actualizar p50 %.3f ms p95 %.3f ms (CPU p50 %.3f ms p95 %.3f ms, "
                    "%.0f paginas pedidas, %.2f leidas); siembra %.1f s; memoria pico %ld KB\n",
                    m.guardadas, m.filasLote, m.pendientes, m.paginasCache, kRondas, kLineasMedidas,
                    m.insertar[0][0], m.insertar[0][1], m.insertar[1][0], m.insertar[1][1], m.pedidasLinea[0], m.leidasLinea[0],
                    m.actualizar[0][0], m.actualizar[0][1], m.actualizar[1][0], m.actualizar[1][1], m.pedidasLinea[1], m.leidasLinea[1],
                    m.segundosSiembra, MedidasBench::picoMemoriaKb());
        std::fflush(stdout);
        medidas << m;
    }
    if (medidas.size() == 2) {
        const MedidaLotes &a = medidas.at(0), &b = medidas.at(1);
        std::printf("lotes: p95 con %lld frente a %lld lineas guardadas: insertar x%.2f (CPU x%.2f, paginas pedidas x%.2f), "
                    "actualizar x%.2f (CPU x%.2f, paginas pedidas x%.2f); objetivo x1.20 como mucho\n",
                    b.guardadas, a.guardadas, b.insertar[0][1] / a.insertar[0][1], b.insertar[1][1] / a.insertar[1][1],
                    b.pedidasLinea[0] / a.pedidasLinea[0], b.actualizar[0][1] / a.actualizar[0][1],
                    b.actualizar[1][1] / a.actualizar[1][1], b.pedidasLinea[1] / a.pedidasLinea[1]);
    }
    return 0;
}

// ---- load generation, embedded or through a server on the loopback

// A Firebird server of the bench's own on 127.0.0.1, started by the tests'
// script beside a copy of the database, and stopped whatever happens.
class ServidorLocal {
public:
    explicit ServidorLocal(const QString &bd)
        : m_dir(QFileInfo(bd).absolutePath() + QStringLiteral("/bench-servidor-XXXXXX"))
    {
        if (!m_dir.isValid())
            throw ErrorCubalia(QStringLiteral("no se pudo crear la carpeta del servidor junto a %1").arg(bd));
        m_parada.dir = m_dir.path();
        if (guion(QStringLiteral("start"), m_dir.path()) != 0)
            throw ErrorCubalia(QStringLiteral("no arrancó el servidor de Firebird"));
        const QString puerto = leer(QStringLiteral("port"));
        m_clave = leer(QStringLiteral("clave"));
        const QString copia = m_dir.filePath(QStringLiteral("data/bench.fdb"));
        if (!QFile::copy(bd, copia))
            throw ErrorCubalia(QStringLiteral("no se pudo copiar %1").arg(bd));
        m_ruta = QStringLiteral("127.0.0.1/%1:%2").arg(puerto, copia);
    }
    const QString &ruta() const { return m_ruta; }
    const QString &clave() const { return m_clave; }

private:
    static int guion(const QString &accion, const QString &dir)
    {
        return QProcess::execute(QStringLiteral("bash"), {QStringLiteral(CUBALIA_FUENTES "/tests/support/fbserver.sh"), accion, dir});
    }
    QString leer(const QString &nombre) const
    {
        QFile f(m_dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorCubalia(QStringLiteral("el servidor no dejó %1").arg(nombre));
        return QString::fromLatin1(f.readAll()).trimmed();
    }
    // Stops the server before its folder goes, also when starting it fails
    // half way.
    struct Parada {
        QString dir;
        ~Parada()
        {
            if (!dir.isEmpty())
                guion(QStringLiteral("stop"), dir);
        }
    };
    QTemporaryDir m_dir;
    Parada m_parada;
    QString m_ruta, m_clave;
};

int generar(const QString &ruta, const QString &clave, const char *donde)
{
    Sesion s(ruta, clave);
    FbConexion &c = s.conexion();
    const int primero = sembrarPedidos(c, 60, 15);
    estadisticas(c);
    TDatosRepartos rep(s.datos);
    TSeleccionReparto sel(rep);
    CriteriosReparto cr;
    for (bool &b : cr.EstadoPedido)
        b = false;
    for (bool &b : cr.EstadoEntrega)
        b = false;
    cr.PedidoDesde = primero;
    cr.PedidoHasta = primero + 59;
    sel.ActualizarSeleccion(cr);
    ParametrosReparto p;
    p.IdAgenteConductor = 1;
    p.IdRuta = 1;
    p.IdAlmacenOrigen = 1;
    p.IdAlmacenDestino = 2;
    p.FechaReparto = QDateTime(QDate(2026, 12, 16), QTime(8, 0));
    quint64 antes = enviadas(c);
    QElapsedTimer t;
    t.start();
    const ResultadoGeneracion r = sel.GenerarReparto(p, {});
    const double msGenerar = double(t.nsecsElapsed()) / 1e6;
    const quint64 sentenciasGenerar = enviadas(c) - antes;
    if (r.Lineas == 0)
        throw ErrorCubalia(QStringLiteral("la generación no escribió líneas"));

    // The same rows written plainly: one header, the lines and the orders,
    // each statement prepared once, one transaction, one commit.
    FbSentencia lineas(c, QStringLiteral("SELECT LP.IDLINEASPEDIDOVENTA, LP.PEDIDOVENTA, LP.ARTICULO, P.CLIENTE FROM LINEASPEDIDOVENTA LP "
                                         "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA WHERE P.NUMEROREPARTO = :R ORDER BY LP.IDLINEASPEDIDOVENTA"));
    struct L { int id, pedido, articulo, cliente; };
    QVector<L> ls;
    lineas.setParametro(QStringLiteral("R"), r.Reparto);
    lineas.abrir();
    while (lineas.siguiente())
        ls << L{int(lineas.entero(0)), int(lineas.entero(1)), int(lineas.entero(2)), int(lineas.entero(3))};
    lineas.cerrar();
    antes = enviadas(c);
    t.start();
    {
        UnidadTrabajo u(c);
        const int n = int(reservar(c, QStringLiteral("GENIDREPARTOSCABECERA"), 1));
        FbSentencia cab(c, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, IDCONDUCTOR, IDRUTA, FECHA) "
                                          "VALUES (:N, :N, 0, 1, 2, 1, 1, '12/16/2026')"));
        cab.setParametro(QStringLiteral("N"), n);
        cab.ejecutar();
        FbSentencia ins(c, QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, LINEAPEDIDO, CAJAS_PEDIDAS, CAJAS_CARGADAS, "
                                          "UNIDADES_PEDIDAS1, UNIDADES_CARGADAS1, UNIDADES_PEDIDAS2, UNIDADES_CARGADAS2, IDEMPRESA) "
                                          "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :N, :A, :C, :L, 1, 1, 2, 2, 0, 0, 1)"));
        FbSentencia ped(c, QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = :N, REPARTIDOR = 1 WHERE IDPEDIDOSVENTA = :P"));
        int pedidoAnterior = 0;
        for (const L &l : ls) {
            if (l.pedido != pedidoAnterior) {
                ped.setParametro(QStringLiteral("N"), n);
                ped.setParametro(QStringLiteral("P"), l.pedido);
                ped.ejecutar();
                pedidoAnterior = l.pedido;
            }
            ins.setParametro(QStringLiteral("N"), n);
            ins.setParametro(QStringLiteral("A"), l.articulo);
            ins.setParametro(QStringLiteral("C"), l.cliente);
            ins.setParametro(QStringLiteral("L"), l.id);
            ins.ejecutar();
        }
        u.confirmar();
    }
    const double msPlano = double(t.nsecsElapsed()) / 1e6;
    const quint64 sentenciasPlano = enviadas(c) - antes;
    std::printf("generar (%s): %d pedidos, %d lineas; generacion %.0f ms, %llu sentencias; inserciones planas %.0f ms, %llu sentencias; "
                "razon tiempo %.2f, razon sentencias %.2f; cache %lld paginas; memoria pico %ld KB\n",
                donde, r.Pedidos, r.Lineas, msGenerar, static_cast<unsigned long long>(sentenciasGenerar), msPlano,
                static_cast<unsigned long long>(sentenciasPlano), msGenerar / qMax(1.0, msPlano),
                double(sentenciasGenerar) / double(qMax<quint64>(1, sentenciasPlano)), paginasCache(c), MedidasBench::picoMemoriaKb());
    return 0;
}

int seleccion(const QString &ruta)
{
    Sesion s(ruta, QString());
    FbConexion &c = s.conexion();
    CriteriosReparto cr;
    cr.TodasFechas = false;
    cr.FechaDesde = cr.FechaHasta = QDate(2026, 12, 15);
    const qint64 pendientes = entero(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE EMPRESA = 1 AND ESTADO = 'P' AND ESTADO2 = 'A' "
                                                       "AND FECHAENTREGA BETWEEN '12/15/2026' AND '12/15/2026 23:59:59' "
                                                       "AND (NUMEROREPARTO IS NULL OR NUMEROREPARTO = 0)"));
    if (pendientes < 2000)
        sembrarPedidos(c, int(2000 - pendientes), 10);
    estadisticas(c);
    TDatosRepartos rep(s.datos);
    TSeleccionReparto sel(rep);
    const quint64 antes = enviadas(c);
    QElapsedTimer t;
    t.start();
    sel.ActualizarSeleccion(cr);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    t.start();
    sel.RecalcularTotales();
    const double msTotales = double(t.nsecsElapsed()) / 1e6;
    std::printf("seleccion: %d pedidos listados; Actualizar Seleccion %.0f ms; recalculo de totales %.0f ms; %llu sentencias; memoria pico %ld KB\n",
                int(sel.Filas().size()), ms, msTotales, static_cast<unsigned long long>(enviadas(c) - antes), MedidasBench::picoMemoriaKb());
    return 0;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("lotes")) {
            QList<qint64> tamanos;
            bool bien = true;
            for (int i = 3; i < a.size() && bien; ++i) {
                if (a.at(i) == QLatin1String("--paginas") && i + 1 < a.size())
                    g_paginasCache = a.at(++i).toInt(&bien);
                else
                    tamanos << a.at(i).toLongLong(&bien);
            }
            if (tamanos.isEmpty())
                tamanos = {20000, 200000};
            if (bien && tamanos.size() <= 2 && g_paginasCache > 0 && (tamanos.size() == 1 || tamanos.at(1) > tamanos.at(0)))
                return lotes(a.at(2), tamanos);
        }
        if (a.size() == 3 && a.at(1) == QLatin1String("generar"))
            return generar(a.at(2), QString(), "embebida");
        if (a.size() == 4 && a.at(1) == QLatin1String("generar") && a.at(3) == QLatin1String("--servidor")) {
            ServidorLocal servidor(a.at(2));
            return generar(servidor.ruta(), servidor.clave(), "servidor 127.0.0.1");
        }
        if (a.size() == 3 && a.at(1) == QLatin1String("seleccion"))
            return seleccion(a.at(2));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_repartos: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    std::fprintf(stderr, "uso: bench_repartos lotes BD [N1 [N2]] [--paginas P] | generar BD [--servidor] | seleccion BD\n");
    return 2;
}
