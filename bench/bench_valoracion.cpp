// The promotion valuation of one month on a stand-in database: a manufacturer
// of its own with 80 articles sold to 1,500 customers in 60,000 delivery-note
// lines (one customer and article per line), 30 promotions, gifts and fixed
// discounts among them. One result line per measure:
//
//   plano       the procedure's rows fetched and counted, nothing else
//   listado1    "1. Detallado por Cliente y Artículo" to its rendered PDF
//   listado3    "3. Detallado por Cliente, Artículo y Línea de Venta" to PDF
//
// with the number of procedure executions of each request (one is the aim).
//
//   bench_valoracion BD [LINEAS]
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "host/SembradoHost.h"
#include "operators/TablaOperadores.h"
#include "ui/report/SalidaInforme.h"
#include "valuation/ui/ListadosValoracion.h"
#include "bench/EjecucionDesatendida.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using MedidasBench::entero;
// The base of the seeded ids: the campaign takes this number itself, promotions run from it to
// +29, articles to +79 and customers to +1499, each in its own table. Being fixed, they would be
// inserted a second time if the same database were seeded again.
constexpr int kFabricante = 880001;
const QDate kDesde(2026, 11, 1), kHasta(2026, 11, 30);

// The manufacturer, its articles, customers and promotions, then the month's
// notes of one line each.
void sembrar(FbConexion &c, int lineas)
{
    // Each statement is committed on its own, so one that fails leaves those before it in place
    // and the loop goes on with the next.
    for (const QString &s : TablaOperadores::ConjuntoInstalacion(7)) {
        try {
            c.ejecutar(VersionesBD::TextoSentencia(s));
        } catch (const FbError &) {
            // Already there: the set ran on this database before.
        }
        c.commitRetaining();
    }
    c.ejecutar(QStringLiteral("INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%1, 'BVAL', 'Banco valoracion', 1)")
                   .arg(kFabricante));
    // An UPDATE, not an INSERT: operator row 7 has to exist by now, since with no such row the
    // statement changes nothing and raises no error.
    c.ejecutar(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = 'BENCH00007', ID_FABRICANTES_ALOP = %1 "
                              "WHERE IDALCOHOL_OPERADORES = 7").arg(kFabricante));
    c.commitRetaining();
    // The whole month is made on the server in one call instead of two round trips per line. K,
    // the last digit of I, picks the kind: 0 and 1 are gifts with a promotion, 2 has a 100%
    // discount, 3 and 4 take 1.25 off, the rest are plain. Line I = 1501 goes to customer +1,
    // article +4 (1 + 3 * 1), promotion +0 (150 mod 30), with 14 boxes at price 0. A customer
    // meets a new article on each pass of 1,500 lines, so pairs repeat only beyond 120,000 lines.
    FbSentencia s(c, QStringLiteral(
        "EXECUTE BLOCK (FAB INTEGER = ?, LINEAS INTEGER = ?, DESDE DATE = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE CLI INTEGER; DECLARE ART INTEGER; DECLARE PRO INTEGER; DECLARE K INTEGER; "
        "DECLARE ID INTEGER; DECLARE Q DOUBLE PRECISION; "
        "BEGIN "
        "INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE) VALUES (:FAB, 'BV', 'Campana banco'); "
        "WHILE (I < 30) DO BEGIN "
        "  INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) "
        "  VALUES (:FAB + :I, :FAB, 'B' || :I, 'Promo banco ' || :I, 80, 20); I = I + 1; END "
        "I = 0; "
        "WHILE (I < 80) DO BEGIN "
        "  INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "  VALUES (:FAB + :I, 'BV' || :I, 'Articulo banco ' || :I, CAST(7 + :I * 13 * (1 + MOD(:I, 4) * 40) AS VARCHAR(18)), :FAB, 0, "
        "  0.35 + MOD(:I, 7) * 0.1, 1); I = I + 1; END "
        "I = 0; "
        "WHILE (I < 1500) DO BEGIN "
        "  INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) "
        "  VALUES (:FAB + :I, 'BV' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), 'Cliente banco ' || :I, 1, 0); I = I + 1; END "
        "I = 0; "
        "WHILE (I < LINEAS) DO BEGIN "
        "  CLI = :FAB + MOD(I, 1500); ART = :FAB + MOD(I / 1500 + 3 * MOD(I, 1500), 80); K = MOD(I, 10); "
        "  PRO = NULL; IF (K < 2) THEN PRO = :FAB + MOD(I / 10, 30); "
        "  Q = 1 + MOD(I, 24); "
        "  ID = GEN_ID(GENIDALBARANESVENTA, 1); "
        "  INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) "
        "  VALUES (:ID, 1, 1, :ID, DATEADD(MOD(:I, 30) DAY TO :DESDE), :CLI); "
        "  INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
        "  CANTIDADSTOCK2, ALCOHOL_CANTIDAD, PRECIO, DESCUENTO1, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN) "
        "  VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), :ID, 1, :ART, :Q, :Q, 0, :Q, "
        "  IIF(:K < 2, 0, 1.1), IIF(:K = 2, 100, 0), IIF(:K IN (3, 4), 1.25, IIF(:K = 2, :Q * 1.1, 0)), "
        "  IIF(:K < 3, 0, :Q * 1.1 - IIF(:K IN (3, 4), 1.25, 0)), :PRO, 0); "
        "  I = I + 1; "
        "END END"));
    // The positions follow the order of the block's header: FAB, LINEAS, DESDE. The block adds 0
    // to 29 days to DESDE, which from 1 November covers the month exactly.
    s.setParametro(0, kFabricante);
    s.setParametro(1, lineas);
    s.setParametro(2, QDateTime(kDesde, QTime(10, 0)));
    s.ejecutar();
    c.commitRetaining();
    // The selectivity of the new rows' indexes, as a live database keeps it.
    SembradoHost::recalcularEstadisticas(c);
    c.commitRetaining();
}
}

// Seeds the month, times the bare procedure and then both listings. Returns 2 without a database
// argument, 1 when the session does not open or something throws, and 0 otherwise.
int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QApplication app(argc, argv);
    // Comes after the QApplication because applicationDirPath needs the application object.
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_valoracion BD [LINEAS]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    // Text that is not a number turns into 0: the articles, customers and promotions are still
    // made, but no delivery notes.
    const int lineas = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 60000;
    try {
        double tSembrar = 0;
        {
            // Seeding has a connection of its own, committed and out of scope before the session
            // opens, so its work is kept apart from what is measured.
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            tSembrar = MedidasBench::segundos([&] { sembrar(c, lineas); });
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        std::printf("base lineas_mes=%d clientes=1500 articulos=80 promociones=30 sembrar=%.1fs\n", lineas, tSembrar);

        // Kept for the listing lines too, which print this raw row count beside the rows of their
        // own dataset.
        qint64 filas = 0;
        // The rows are only stepped through and no column is read, which gives the base time the
        // listings are compared with.
        const double tPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_DAMM_VENTAS(:FAB, :D, :H, 'M')"));
            q.setParametro(QStringLiteral("FAB"), kFabricante);
            q.setParametro(QStringLiteral("D"), QDateTime(kDesde, QTime(0, 0)));
            q.setParametro(QStringLiteral("H"), QDateTime(kHasta, QTime(0, 0)));
            q.abrir();
            while (q.siguiente())
                ++filas;
        });
        std::printf("plano filas=%lld tiempo=%.2fs pico=%ldKB\n", filas, tPlano, MedidasBench::picoMemoriaKb());

        PeticionValoracion p;
        p.IdFabricante = kFabricante;
        p.Desde = kDesde;
        p.Hasta = kHasta;
        // Both listings write the same file name here, so the second PDF replaces the first; the
        // folder is removed when the object goes.
        QTemporaryDir dir;
        for (ListadoValoracion l : {ListadoValoracion::CliArt, ListadoValoracion::CliArtLAV}) {
            // A new object for each listing, so that neither its data nor its execution counts
            // carry over from the one before.
            TDatosValoracion d(datos);
            int paginas = 0;
            double tDatos = 0, tMaquetar = 0, tPdf = 0;
            // The total also covers the header, which has no time of its own, so datos, maquetar
            // and pdf can add up to less than tiempo. Their order is fixed: the layout needs the
            // opened data and the header, and the PDF needs the finished document.
            const double t = MedidasBench::segundos([&] {
                const CabeceraValoracion cab = ListadosValoracion::Cabecera(d, p);
                std::shared_ptr<const DocumentoInforme> doc;
                tDatos = MedidasBench::segundos([&] { ListadosValoracion::AbrirDatos(d, l, p); });
                tMaquetar = MedidasBench::segundos([&] { doc = ListadosValoracion::Maquetar(d, l, cab, Reloj::ahora()); });
                paginas = doc->paginas();
                tPdf = MedidasBench::segundos([&] { SalidaInforme::escribirPdf(*doc, dir.filePath(QStringLiteral("valoracion.pdf"))); });
            });
            // The ratio is the listing's whole time over the bare procedure's: 6 s against 4 s
            // prints 1.50, and 0.00 stands for a base time of zero. The 10 s target is only
            // printed; missing it does not change the exit code.
            std::printf("listado%d filas=%lld detalle=%d paginas=%d ejecuciones=%d lecturas_lineas=%d tiempo=%.2fs "
                        "(datos=%.2fs maquetar=%.2fs pdf=%.2fs) plano=%.2fs ratio=%.2f%s pico=%ldKB\n",
                        int(l), filas, int(d.qValoracionPromocionesVentaDAMM.size()), paginas, d.EjecucionesDamm,
                        d.EjecucionesLineas, t, tDatos, tMaquetar, tPdf, tPlano, tPlano > 0 ? t / tPlano : 0.0,
                        l == ListadoValoracion::CliArt ? " objetivo<10s" : "", MedidasBench::picoMemoriaKb());
        }
    } catch (const std::exception &e) {
        // Errors while seeding end here as well. What was already committed by then, such as the
        // manufacturer, stays in the database.
        std::fprintf(stderr, "bench_valoracion: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
