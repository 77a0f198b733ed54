#pragma once
// A year of a maker's sales on a stand-in database, at the size of a
// medium distributor: customers copied from the demo's up to `clientes`,
// then notes of five lines of the maker's articles spread over the year's
// days, one in a hundred lines a "DV" return, three a gift at price 0 (100 %
// discount), five of a promotion (promoted and gift lines), every seventh
// with a 10 % discount; kegs carry their litres in stock 2; three notes in
// seven are not yet sent to the maker (XML_ENVIADO_SN 0). The notes' and
// lines' index statistics are then recomputed, as a live database keeps
// them. Used by the Damm and Heineken benchmarks.
#include "bench/MedidasBench.h"
#include "db/TnxConjuntoBD.h"
#include "db/VersionesBD.h"
#include "operators/TablaOperadores.h"

#include <QDate>
#include <QHash>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

namespace CrecerVentasOperador {

// Copies of the first customers up to `total` (codes "B" + five digits),
// with their ids in sequence after the last one.
inline void clientes(FbConexion &c, int total)
{
    FbSentencia s(c, QStringLiteral(
        "EXECUTE BLOCK (TOTAL INTEGER = ?) AS "
        "DECLARE N INTEGER; DECLARE M INTEGER; DECLARE I INTEGER = 0; "
        "BEGIN "
        "SELECT COUNT(*), MAX(IDCLIENTES) FROM CLIENTES INTO :N, :M; "
        "WHILE (N + I < TOTAL) DO BEGIN "
        "  INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, PROVINCIA, "
        "  TELEFONO1, TIPOCLIENTE, GRUPOCLIENTES, RUTA, ZONA, AGENTEVENTA, TARIFA, FORMAPAGO, REGIMENIVA, CARTERA, GRUPOEMPRESAS, "
        "  BLOQUEADO_SN, FECHAALTA) "
        "  SELECT GEN_ID(GENIDCLIENTES, 1), 'B' || LPAD(:I, 5, '0'), NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, "
        "  PROVINCIA, TELEFONO1, TIPOCLIENTE, GRUPOCLIENTES, RUTA, ZONA, AGENTEVENTA, TARIFA, FORMAPAGO, REGIMENIVA, CARTERA, "
        "  GRUPOEMPRESAS, 0, FECHAALTA FROM CLIENTES WHERE IDCLIENTES = 1 + MOD(:I, 150); "
        "  I = I + 1; "
        "END END"));
    s.setParametro(0, total);
    s.ejecutar();
    c.commitRetaining();
}

// `lineas` lines of the maker's articles in `anio`, in series `serie`;
// promotion lines name `promocion` (null when 0).
inline void ventas(FbConexion &c, int fabricante, int lineas, int anio, int serie, int promocion)
{
    FbSentencia s(c, QStringLiteral(
        "EXECUTE BLOCK (FAB INTEGER = ?, LINEAS INTEGER = ?, INICIO DATE = ?, SERIE INTEGER = ?, PROMO INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE NA INTEGER; DECLARE NC INTEGER; DECLARE ALB INTEGER; DECLARE A INTEGER; "
        "DECLARE C INTEGER; DECLARE F DATE; DECLARE Q DOUBLE PRECISION; DECLARE P DOUBLE PRECISION; "
        "DECLARE D DOUBLE PRECISION; DECLARE V DOUBLE PRECISION; DECLARE DS SMALLINT; DECLARE K INTEGER; "
        "DECLARE NUM INTEGER; DECLARE PR INTEGER; DECLARE PA SMALLINT; DECLARE DEV VARCHAR(2); DECLARE N INTEGER = -1; "
        "BEGIN "
        "SELECT COUNT(*) FROM ARTICULOS WHERE FABRICANTE = :FAB INTO :NA; "
        "SELECT MAX(IDCLIENTES) FROM CLIENTES INTO :NC; "
        "SELECT COALESCE(MAX(NUMERO), 0) FROM ALBARANESVENTA WHERE SERIEDOCUMENTO = :SERIE INTO :NUM; "
        "WHILE (I < LINEAS) DO BEGIN "
        "  IF (MOD(I, 5) = 0) THEN BEGIN "
        "    N = N + 1; C = 1 + MOD(N * 7919, NC); "
        "    F = DATEADD(MOD(N, 365) DAY TO INICIO); "
        "    ALB = GEN_ID(GENIDALBARANESVENTA, 1); NUM = NUM + 1; "
        "    INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, ALMACEN, "
        "    ESTADO, XML_ENVIADO_SN) VALUES (:ALB, 1, :SERIE, :NUM, :F, :C, 1, 'P', IIF(MOD(:N, 7) < 3, 0, 1)); "
        "  END "
        "  SELECT FIRST 1 SKIP (MOD(:I + :N * 3, :NA)) IDARTICULOS, COALESCE(DOBLESTOCK, 0), COALESCE(VOLUMEN, 0) "
        "  FROM ARTICULOS WHERE FABRICANTE = :FAB ORDER BY IDARTICULOS INTO :A, :DS, :V; "
        "  K = MOD(I, 100); Q = 1 + MOD(I, 24); P = 0.95 + MOD(I, 7) * 0.1; D = 0; PR = NULL; PA = 0; DEV = NULL; "
        "  IF (K < 1) THEN BEGIN Q = -Q; DEV = 'DV'; END "
        "  ELSE IF (K < 4) THEN BEGIN P = 0; D = 100; END "
        "  ELSE IF (K < 9 AND PROMO > 0) THEN BEGIN PR = PROMO; PA = MOD(K, 2); IF (PA = 0) THEN D = 100; END "
        "  ELSE IF (MOD(I, 7) = 0) THEN D = 10; "
        "  INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADSTOCK1, "
        "  CANTIDADSTOCK2, ALCOHOL_CANTIDAD, UNIDADESCAJA, PRECIO, DESCUENTO1, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, "
        "  IMPORTEBRUTO, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION, ESTADO, ALMACEN) "
        "  VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), :ALB, 1 + MOD(:I, 5), :A, :Q, IIF(:DS = 1, :Q * :V, 0), "
        "  IIF(:V > 0, :Q * :V, :Q), 1, :P, :D, :D, ROUND(:Q * :P * :D / 100, 2), ROUND(:Q * :P, 2), "
        "  ROUND(:Q * :P, 2) - ROUND(:Q * :P * :D / 100, 2), :PR, :PA, :DEV, 'F', 1); "
        "  I = I + 1; "
        "END END"));
    s.setParametro(0, fabricante);
    s.setParametro(1, lineas);
    s.setParametro(2, QDateTime(QDate(anio, 1, 1), QTime(9, 0)));
    s.setParametro(3, serie);
    s.setParametro(4, promocion);
    s.ejecutar();
    c.commitRetaining();
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
        "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('ALBARANESVENTA', 'LINEASALBARANVENTA', "
        "'CLIENTES') INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || N; END"));
    c.commitRetaining();
}

// The statements a connection has sent so far (prepared and executed).
inline quint64 sentencias(const FbConexion &c)
{
    return c.sentenciasEjecutadas() + c.sentenciasPreparadas();
}

// The parameters of an export's statements: the maker and the period
// (:INICIO at 00:00 of the first day, :FIN at 00:00 of the day after the
// last, :FINDIA the last day), plus any others.
using Parametros = QHash<QString, QVariant>;
inline Parametros parametrosPeriodo(int fabricante, const QDate &desde, const QDate &hasta)
{
    return {{QStringLiteral("FAB"), fabricante},
            {QStringLiteral("INICIO"), QDateTime(desde, QTime(0, 0))},
            {QStringLiteral("FIN"), QDateTime(hasta.addDays(1), QTime(0, 0))},
            {QStringLiteral("FINDIA"), QDateTime(hasta, QTime(0, 0))}};
}

// Every value of every row of a statement, the plainest read.
inline qint64 leerTodo(FbConexion &c, const QString &sql, const Parametros &p)
{
    FbSentencia q(c, sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        if (q.tieneParametro(it.key()))
            q.setParametro(it.key(), it.value());
    const qint64 n = MedidasBench::leerFilas(q);
    q.cerrar();
    return n;
}

// A dataset opened as the export windows open theirs: every row into memory.
inline int abrir(TnxIBQuery &q, const QString &sql, const Parametros &p)
{
    q.Cerrar();
    q.setSql(sql);
    for (auto it = p.begin(); it != p.end(); ++it)
        if (q.EsParametroValido(it.key()))
            q.setParametro(it.key(), it.value());
    q.Abrir();
    return q.NumFilas();
}

// The time of a piece of work and the statements it sent.
struct Medida {
    double segundos = 0;
    quint64 sentencias = 0;
};
template <typename F>
Medida medir(FbConexion &c, F &&f)
{
    const quint64 antes = sentencias(c);
    Medida m;
    m.segundos = MedidasBench::segundos(std::forward<F>(f));
    m.sentencias = sentencias(c) - antes;
    return m;
}
inline double proporcion(double a, double b) { return b > 0 ? a / b : 0.0; }

// The lines of the maker's articles dated in the year.
inline qint64 lineasDelAnio(FbConexion &c, int fabricante, int anio)
{
    return MedidasBench::entero(c, QStringLiteral(
        "SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
        "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO WHERE ART.FABRICANTE = %1 "
        "AND A.FECHAALBARAN >= '%2-01-01' AND A.FECHAALBARAN < '%3-01-01'").arg(fabricante).arg(anio).arg(anio + 1));
}

// The operator's installation sets, as the selection window runs them (an
// object already there stays).
inline void instalarConjuntos(FbConexion &admin, const QStringList &sentencias)
{
    for (const QString &s : sentencias) {
        try {
            admin.ejecutar(s);
            admin.commitRetaining();
        } catch (const std::exception &) {
            admin.rollbackRetaining();
        }
    }
}

// BD [LINEAS] [AÑO] of the command line (LINEAS 180,000 and AÑO 2025 by
// default); false, with the usage said, when BD is missing.
struct Argumentos {
    QString ruta;
    int lineas = 180000;
    int anio = 2025;
};
inline bool leerArgumentos(int argc, char **argv, const char *programa, Argumentos *a)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s BD [LINEAS] [AÑO]\n", programa);
        return false;
    }
    a->ruta = QString::fromLocal8Bit(argv[1]);
    if (argc > 2)
        a->lineas = QString::fromLatin1(argv[2]).toInt();
    if (argc > 3)
        a->anio = QString::fromLatin1(argv[3]).toInt();
    return true;
}

// The year of the maker made ready as the administrator: the operators'
// sets installed, the customers grown to 1,500 and the lines to the number
// asked (nothing grown when the year has them already); `ajustes` runs in
// between, with the year's series, for what a maker needs besides.
struct Anio {
    int serie = 1;
    double crecer = 0;   // seconds the growth took
};
inline Anio prepararAnio(const Argumentos &a, int fabricante, std::initializer_list<int> operadores,
                         const std::function<void(FbConexion &, int serie)> &ajustes = {})
{
    FbConexion admin;
    admin.conectar(a.ruta, QStringLiteral("SYSDBA"), QString());
    QStringList conjunto;
    for (int op : operadores)
        for (const QString &s : TablaOperadores::ConjuntoInstalacion(op))
            conjunto << VersionesBD::TextoSentencia(s);
    instalarConjuntos(admin, conjunto);
    Anio r;
    const qint64 serie = MedidasBench::entero(admin, QStringLiteral(
        "SELECT MIN(IDSERIESDOCUMENTOS) FROM SERIESDOCUMENTOS WHERE EJERCICIO = %1").arg(a.anio));
    r.serie = serie > 0 ? int(serie) : 1;
    const qint64 ya = lineasDelAnio(admin, fabricante, a.anio);
    const int promocion = int(MedidasBench::entero(admin, QStringLiteral("SELECT MAX(IDPROMOCIONES) FROM PROMOCIONES")));
    r.crecer = MedidasBench::segundos([&] {
        if (ya < a.lineas)
            clientes(admin, 1500);
        if (ajustes) {
            ajustes(admin, r.serie);
            admin.commitRetaining();
        }
        if (ya < a.lineas)
            ventas(admin, fabricante, int(a.lineas - ya), a.anio, r.serie, promocion);
    });
    admin.commit();
    return r;
}
}
