// Promotion matching per sales line against the size of the promoted-article
// table, on a copy of a stand-in database with the module installed:
//
//   bench_promociones BD
//
// The table grows to 2,000, 20,000 and 200,000 promoted-article rows (one
// promotion each; 80 % of them expired; 10 % generic, the rest for one of
// 3,000 customers; over 5,000 articles). At each size the matching
// procedure of delivery notes is run as the host runs it, once per line:
// for lines that fall under no promotion (any article, any customer) and
// for lines that earn a promotion of two gifts (its gift lines undone after
// each call, so the note stays the same). One line per size with p50/p95
// per call and the page fetches per call (the engine's own counters), then
// the ratio of the largest size to the smallest: what must stay flat. Last,
// a note of 200 lines stored one by one through the host's line entry.
//
// The database is changed: work on a copy.
#include "db/FbCliente.h"
#include "host/SembradoHost.h"
#include "bench/MedidasBench.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kArticuloMatch = 200000, kArticulo0 = 200001, kArticulos = 5000;
constexpr int kCliente0 = 200001, kClientes = 3000;
constexpr int kCampania = 200000, kPromocionMatch = 200000, kAlbaran = 200000;
const char *const kFecha = "12/15/2026 10:00";

void ejecutar(FbConexion &c, const QString &sql)
{
    c.ejecutar(sql);
    c.commitRetaining();
}

double percentil(QVector<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size()))));
}

// Page fetches of one attachment so far, read from another attachment (a
// fresh snapshot each time; the reading itself is not counted).
class Lecturas {
public:
    Lecturas(const QString &ruta, qint64 idAdjunto) : m_id(idAdjunto)
    {
        m_c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    }
    qint64 ahora()
    {
        FbSentencia q(m_c, QStringLiteral("SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A "
                                          "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                          "WHERE A.MON$ATTACHMENT_ID = :Id"));
        q.setParametro(QStringLiteral("Id"), m_id);
        q.abrir();
        const qint64 v = q.siguiente() ? q.entero(0) : 0;
        q.cerrar();
        m_c.commit();
        return v;
    }

private:
    FbConexion m_c;
    qint64 m_id;
};

// Promoted-article rows desde..hasta, one promotion each (the bench's own
// numbers go into the block's text: it takes no parameters).
void sembrarFilas(FbConexion &c, int desde, int hasta)
{
    FbSentencia s(c, QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE I INTEGER; DECLARE ART INTEGER; DECLARE CLI INTEGER; DECLARE INI DATE; DECLARE FIN DATE; "
        "BEGIN "
        "  I = %6; "
        "  WHILE (I <= %7) DO BEGIN "
        "    ART = %1 + MOD(I * 7919, %2); "
        "    IF (MOD(I * 7013 + 17, 997) < 100) THEN CLI = NULL; ELSE CLI = %3 + MOD(I * 9973, %4); "
        "    IF (MOD(I * 6007 + 3, 1009) < 202) THEN BEGIN INI = '1/1/2026'; FIN = '12/31/2026'; END "
        "    ELSE BEGIN INI = '1/1/2024'; FIN = '12/31/2024'; END "
        "    INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, CLIENTE, FECHA_INICIO, FECHA_FIN, "
        "      PROMOCION_ACTIVA_SN, PROMOCION_TIPO) "
        "    VALUES (1000000 + :I, %5, 'B' || :I, :CLI, :INI, :FIN, 1, 'C'); "
        "    INSERT INTO PROMOCIONES_ARTICULOS_PROM (IDPROMOCIONESARTICULOS_PROM, PROMOCION, ARTICULO, CANTIDAD, "
        "      PROPORCIONAL_SN, FECHA_INICIO, FECHA_FIN, CLIENTE, PROMOCION_ACTIVA_SN) "
        "    VALUES (1000000 + :I, 1000000 + :I, :ART, 5 + MOD(:I, 20), MOD(:I, 2), :INI, :FIN, :CLI, 1); "
        "    I = I + 1; "
        "  END "
        "END")
                         .arg(kArticulo0).arg(kArticulos).arg(kCliente0).arg(kClientes).arg(kCampania).arg(desde).arg(hasta));
    s.ejecutar();
    c.commitRetaining();
}

void preparar(FbConexion &c)
{
    ejecutar(c, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN I = 0; "
        "WHILE (I <= %1) DO BEGIN "
        "  INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, IVA, UNIDADESCAJA) VALUES (%2 + :I, 'BA' || :I, 'Artículo ' || :I, 1, 12); "
        "  I = I + 1; END "
        "I = 0; WHILE (I < %3) DO BEGIN "
        "  INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE) VALUES (%4 + :I, 'BC' || :I, 'Cliente ' || :I); "
        "  I = I + 1; END END")
                    .arg(kArticulos).arg(kArticuloMatch).arg(kClientes).arg(kCliente0));
    ejecutar(c, QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE) VALUES (%1, 'BNCH', 'Banco de pruebas')").arg(kCampania));
    // The promotion every "match" line earns: 5 boxes or more, two gifts.
    ejecutar(c, QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, FECHA_INICIO, FECHA_FIN, PROMOCION_ACTIVA_SN) "
                               "VALUES (%1, %2, 'BMATCH', '1/1/2026', '12/31/2026', 1)").arg(kPromocionMatch).arg(kCampania));
    ejecutar(c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, FECHA_INICIO, "
                               "FECHA_FIN, PROMOCION_ACTIVA_SN) VALUES (%1, %2, 5, 1, '1/1/2026', '12/31/2026', 1)")
                    .arg(kPromocionMatch).arg(kArticuloMatch));
    for (int g = 1; g <= 2; ++g)
        ejecutar(c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO) "
                                   "VALUES (%1, %2, 1, 0, 0)").arg(kPromocionMatch).arg(kArticulo0 + g));
    ejecutar(c, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN, ALMACEN) "
                               "VALUES (%1, 1, %2, '%3', 1)").arg(kAlbaran).arg(kCliente0).arg(QLatin1String(kFecha)));
}

struct Medida {
    double p50 = 0, p95 = 0, lecturas = 0;
};

// Calls of the matching procedure for a line; the match's gift lines are
// undone after each call, so every call finds the same note. Timed calls
// and counted calls are separate passes: reading the counters makes the
// engine gather every attachment's state, which would stall the next call.
Medida medir(FbConexion &c, Lecturas &l, int linea, bool match, int llamadas)
{
    FbSentencia s(c, QStringLiteral("EXECUTE PROCEDURE PR_BUSCAR_ART_PROMOCION (:Alb, :Linea, :Cajas, :Art, :Fecha)"));
    s.setParametro(QStringLiteral("Alb"), kAlbaran);
    s.setParametro(QStringLiteral("Linea"), linea);
    s.setParametro(QStringLiteral("Fecha"), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    s.setParametro(QStringLiteral("Cajas"), match ? 10.0 : 1.0);
    quint32 x = 12345;
    // One call; the counters, when given, are read right before and after
    // it, so the undo of the gift lines is not counted.
    const auto llamada = [&](qint64 *lecturas) {
        x = x * 1103515245u + 12345u;
        s.setParametro(QStringLiteral("Art"), match ? kArticuloMatch : kArticulo0 + int((x >> 8) % kArticulos));
        const qint64 antes = lecturas ? l.ahora() : 0;
        QElapsedTimer t;
        t.start();
        s.ejecutar();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (lecturas)
            *lecturas += l.ahora() - antes;
        if (match)
            c.rollbackRetaining();
        return ms;
    };
    QVector<double> tiempos;
    for (int i = 0; i < llamadas; ++i)
        tiempos << llamada(nullptr);
    const int contadas = std::min(llamadas, 200);
    qint64 lecturas = 0;
    for (int i = 0; i < contadas; ++i)
        llamada(&lecturas);
    return {percentil(tiempos, 0.5), percentil(tiempos, 0.95), double(lecturas) / contadas};
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc != 2) {
        std::fprintf(stderr, "uso: bench_promociones BD (una copia con el módulo instalado)\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    try {
        FbConexion c;
        c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
        preparar(c);
        // The line that triggers: stored once through the host's procedure.
        int linea = 0;
        {
            FbSentencia s(c, QStringLiteral("EXECUTE PROCEDURE PRINSERTARLINEAALBARANVENTA (NULL, 'X', 120, 0, 1, 1, 21, 0, 0, "
                                            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', NULL, NULL, 0, 0, "
                                            ":Alb, :Art, 1, 1, NULL, NULL, NULL, 10, 12, NULL, NULL, NULL, NULL, 'A', 0)"));
            s.setParametro(QStringLiteral("Alb"), kAlbaran);
            s.setParametro(QStringLiteral("Art"), kArticuloMatch);
            s.ejecutar();
            linea = s.valor(0).toInt();
            c.commitRetaining();
        }
        qint64 adjunto = 0;
        {
            FbSentencia q(c, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
            q.ejecutar();
            adjunto = q.valor(0).toLongLong();
        }
        Lecturas l(ruta, adjunto);
        const QVector<int> tamanos = {2000, 20000, 200000};
        QVector<Medida> sin, con;
        int hechas = 0;
        for (int n : tamanos) {
            sembrarFilas(c, hechas + 1, n);
            hechas = n;
            c.commit();
            SembradoHost::recalcularEstadisticas(c);
            // Warm the cache the same way at every size.
            medir(c, l, linea, false, 200);
            sin << medir(c, l, linea, false, 2000);
            con << medir(c, l, linea, true, 500);
            std::printf("bench_promociones filas=%d sin_promocion p50=%.3fms p95=%.3fms lecturas=%.1f | "
                        "dos_regalos p50=%.3fms p95=%.3fms lecturas=%.1f\n",
                        n, sin.last().p50, sin.last().p95, sin.last().lecturas, con.last().p50, con.last().p95,
                        con.last().lecturas);
            std::fflush(stdout);
        }
        std::printf("bench_promociones proporcion %d/%d: sin_promocion p50 x%.2f lecturas x%.3f | "
                    "dos_regalos p50 x%.2f lecturas x%.3f\n",
                    tamanos.last(), tamanos.first(), sin.last().p50 / sin.first().p50,
                    sin.last().lecturas / sin.first().lecturas, con.last().p50 / con.first().p50,
                    con.last().lecturas / con.first().lecturas);

        // A note of 200 lines as the host stores them, one by one with its
        // commit: every tenth line earns the two gifts.
        ejecutar(c, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN, ALMACEN) "
                                   "VALUES (%1, 1, %2, '%3', 1)").arg(kAlbaran + 1).arg(kCliente0 + 1).arg(QLatin1String(kFecha)));
        FbSentencia v(c, QStringLiteral("EXECUTE PROCEDURE PR_HOST_ALTA_LINEA_ALBARAN (:Alb, :Art, :Cajas, 1, 0)"));
        v.setParametro(QStringLiteral("Alb"), kAlbaran + 1);
        QVector<double> ms;
        const double total = MedidasBench::segundos([&] {
            for (int i = 0; i < 200; ++i) {
                v.setParametro(QStringLiteral("Art"), i % 10 == 9 ? kArticuloMatch : kArticulo0 + (i * 37) % kArticulos);
                v.setParametro(QStringLiteral("Cajas"), i % 10 == 9 ? 5.0 : 1.0 + i % 3);
                QElapsedTimer t;
                t.start();
                v.ejecutar();
                c.commitRetaining();
                ms << double(t.nsecsElapsed()) / 1e6;
            }
        });
        double primeras = 0, ultimas = 0;
        for (int i = 0; i < 20; ++i) {
            primeras += ms.at(i) / 20;
            ultimas += ms.at(ms.size() - 1 - i) / 20;
        }
        std::printf("bench_promociones albaran_200_lineas total=%.3fs primeras20=%.3fms/linea ultimas20=%.3fms/linea "
                    "x%.2f pico_memoria=%ldKB\n",
                    total, primeras, ultimas, ultimas / primeras, MedidasBench::picoMemoriaKb());
        c.commit();
        c.desconectar();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_promociones: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
