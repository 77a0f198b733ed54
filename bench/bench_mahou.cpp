// Mahou San Miguel and the Mahou import on a stand-in database (medium,
// with the module installed). One result line per measure:
//
//   msm         the sales export of a year for Mahou San Miguel (the
//               procedure, the customers, the stock built from the sales,
//               the three files) against the plain fetch of the two
//               procedures' rows
//   importacion 500 Mahou documents of 20 lines (1,000 notes) made for the
//               stand-in's supplier and articles: the preview, the import,
//               and the same files again (nothing new to do)
//
//   bench_mahou BD [AÑO]
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "operators/TablaOperadores.h"
#include "exports/mahou/DatosExportacionMSM.h"
#include "imports/mahou/DatosImportacion.h"
#include "imports/mahou/MensajesImportacion.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {
using MedidasBench::entero;

// Columns count from 1, as in a record layout, hence the minus one. As many bytes as the value
// holds are overwritten, so the record keeps its length as long as the value fits before the end.
void poner(QByteArray &b, int columna, const QByteArray &v)
{
    b.replace(columna - 1, v.size(), v);
}
// The decimal point is implied: the value is scaled, rounded and padded with zeros on the left.
// cifras(12.5, 3, 8) gives 12500 and so "00012500". A number wider than ancho is not cut and would
// run into the next field.
QByteArray cifras(double v, int decimales, int ancho)
{
    return QByteArray::number(qRound64(v * std::pow(10, decimales))).rightJustified(ancho, '0');
}

// FACCAB.TXT and FACDET.TXT: documents of the stand-in's Mahou supplier,
// two notes of ten lines each, over the Mahou part numbers.
void escribirFicheros(FbConexion &c, const QString &carpeta, int documentos, int lineas)
{
    QStringList partes;
    FbSentencia q(c, QStringLiteral("SELECT PARTNUMBER FROM ARTICULOS WHERE FABRICANTE = 1 AND PARTNUMBER IS NOT NULL ORDER BY IDARTICULOS"));
    q.abrir();
    // The part numbers are read before the files are written, in article order, so the same
    // database gives the same files each time.
    while (q.siguiente())
        partes << q.texto(0);
    // Neither file is closed by hand: the QFile destructors flush and close them on return, before
    // the caller's preview reads the folder.
    QFile cab(QDir(carpeta).filePath(MensajesImportacion::FicheroCabeceras)), det(QDir(carpeta).filePath(MensajesImportacion::FicheroLineas));
    cab.open(QIODevice::WriteOnly);
    det.open(QIODevice::WriteOnly);
    for (int d = 0; d < documentos; ++d) {
        // Eight digits, filling columns 4 to 11 exactly; the lines repeat the number at the same
        // place, which ties them to their header.
        const QByteArray doc = QByteArray::number(90000000 + d);
        // The record starts as blanks, so a field that is not written below stays as spaces and
        // the later columns do not move.
        QByteArray h(649, ' ');
        poner(h, 1, "001");
        poner(h, 4, doc);
        poner(h, 12, "FA");
        // The number of detail records that follow for this document; it comes from the same
        // lineas as the inner loop, so the two agree.
        poner(h, 14, QByteArray::number(lineas).rightJustified(3, '0'));
        poner(h, 184, "A47000001");
        poner(h, 344, "261201");
        for (int col : {358, 368, 378, 388})
            poner(h, col, cifras(0, 2, 10));
        poner(h, 422, "270115");
        cab.write(h + "\r\n");
        for (int l = 0; l < lineas; ++l) {
            QByteArray b(259, ' ');
            poner(b, 1, "001");
            poner(b, 4, doc);
            poner(b, 12, "FA");
            poner(b, 14, QByteArray::number(l + 1).rightJustified(4, '0'));
            // The integer division splits the lines into two halves, one note each. In document 3
            // with 20 lines, l from 0 to 9 gives N0000006 and l from 10 to 19 gives N0000007, so
            // no two documents share a note.
            poner(b, 18, "N" + QByteArray::number(d * 2 + l * 2 / lineas).rightJustified(7, '0'));
            poner(b, 26, "261130");
            poner(b, 40, "261130");
            // Each document starts one part number further on than the one before, and the
            // remainder wraps round at the end of the list.
            poner(b, 46, partes.at((d + l) % partes.size()).toLatin1());
            poner(b, 61, QByteArray::number(1 + l % 24).rightJustified(7, ' '));
            poner(b, 68, "CJ");
            poner(b, 70, cifras(12.5, 3, 8));
            // Price by the quantity written at column 61, now with two decimals: the first line is
            // 12.50, "0000001250", and the twentieth 250.00, "0000025000".
            poner(b, 166, cifras(12.5 * (1 + l % 24), 2, 10));
            poner(b, 176, "  21,00");
            det.write(b + "\r\n");
        }
    }
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_mahou BD [AÑO]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int anio = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 2026;
    try {
        {
            // The operator's installation set (its procedures), as the
            // selection window installs it.
            FbConexion admin;
            // This connection has a block of its own, so it is gone before the working session
            // opens.
            admin.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            for (const QString &s : TablaOperadores::ConjuntoInstalacion(3)) {
                // Each statement is committed before the next: Firebird makes DDL effective at
                // commit, and a later procedure may need an earlier one.
                admin.ejecutar(VersionesBD::TextoSentencia(s));
                admin.commitRetaining();
            }
            admin.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        const PeriodoExportacion periodo{QDate(anio, 1, 1), QDate(anio, 12, 31)};
        // The upper limit is the first day of the next year, left out, so notes of 31 December
        // count even if their date carries a time.
        const qint64 lineasAnio = entero(c, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A "
                                                           "ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.FECHAALBARAN >= '%1-01-01' "
                                                           "AND A.FECHAALBARAN < '%2-01-01'").arg(anio).arg(anio + 1));
        QTemporaryDir dir;
        int filas = 0;
        // The export object lives only inside the timed call, so its construction and release are
        // measured too, and the row count has to be taken before it goes.
        const double tMsm = MedidasBench::segundos([&] {
            TDatosExportacionMSM m(c);
            m.AbrirVentas(periodo, 1, QStringLiteral("0047012345"));
            m.EscribirVentas(dir.path(), FormateadorExportacion(QLatin1Char(',')), QStringLiteral("0047012345"), periodo.Hasta);
            filas = m.qVentasMSM.NumFilas();
        });
        // Runs after the export on the same connection, with the same period and first argument,
        // so it may find pages already in the cache.
        const double tPlano = MedidasBench::segundos([&] {
            for (const char *proc : {"PR_ALCOHOLES_MSM_VENTAS", "PR_ALCOHOLES_MSM_CLIENTES"}) {
                FbSentencia q(c, QStringLiteral("SELECT * FROM %1(1, :Inicio, :Fin)").arg(QLatin1String(proc)));
                q.setParametro(QStringLiteral("Inicio"), periodo.Inicio());
                q.setParametro(QStringLiteral("Fin"), QDateTime(periodo.Hasta, QTime(0, 0)));
                MedidasBench::leerFilas(q);
            }
        });
        std::printf("msm lineas_anio=%lld filas=%d exportacion=%.3fs lectura_procedimientos=%.3fs proporcion=%.2f pico=%ldKB\n", lineasAnio, filas,
                    tMsm, tPlano, tPlano > 0 ? tMsm / tPlano : 0.0, MedidasBench::picoMemoriaKb());

        QTemporaryDir ficheros;
        escribirFicheros(c, ficheros.path(), 500, 20);
        TDatosImportacion imp(datos);
        // A temporary folder, removed with its contents when ficheros goes out of scope.
        imp.CarpetaIncidencias = ficheros.path();
        imp.IdAlmacen = 1;
        imp.IdSerie = int(entero(c, QStringLiteral("SELECT MIN(IDSERIESDOCUMENTOS) FROM SERIESDOCUMENTOS WHERE EMPRESA = 1")));
        // Importar takes no folder, so the preview, which does, has to come first on the same
        // object.
        const double tPrevia = MedidasBench::segundos([&] { imp.Previsualizar(ficheros.path()); });
        ResumenImportacion r1, r2;
        const double tImportar = MedidasBench::segundos([&] { r1 = imp.Importar(); });
        // The same object and documents again, with no new preview; r2 is kept apart so that the
        // line printed can show how many notes this second pass created.
        const double tOtraVez = MedidasBench::segundos([&] { r2 = imp.Importar(); });
        // The 500 is plain text here and has to follow the count passed to escribirFicheros;
        // lineas is the real number loaded, to be checked against 500 x 20 = 10,000.
        std::printf("importacion documentos=500 lineas=%lld albaranes=%d facturas=%d incidencias=%d previsualizar=%.3fs importar=%.3fs "
                    "reimportar=%.3fs (creados %d) veces=%.1f pico=%ldKB\n",
                    qint64(imp.RxLineasMahou.size()), r1.AlbaranesCreados, r1.FacturasCreadas, r1.Incidencias, tPrevia, tImportar, tOtraVez,
                    r2.AlbaranesCreados, tOtraVez > 0 ? tImportar / tOtraVez : 0.0, MedidasBench::picoMemoriaKb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_mahou: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
