// The Font Vella, Ambar, Schweppes, Osborne, Nestlé and Vichy exports over a
// year of a stand-in database, each against the plainest fetch of the rows
// its procedures and queries return (every row read, nothing written).
//
//   bench_fabricantes BASEDATOS [EXPORTS]   (a stand-in database, module installed;
//                                            EXPORTS: some of fontvella,ambar,schweppes,
//                                            osborne,nestle,vichy, comma-separated; all by default)
//
// The operators' installation sets are run first, and the registry rows
// point at the demo's own manufacturers. Prints one line per export: rows,
// export time, plain fetch time, their ratio, statements executed, peak
// memory.
#include "bench/MedidasBench.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "exports/fontvella/DatosFontVella.h"
#include "exports/nestle/DatosNestle.h"
#include "exports/schweppes/DatosSchweppes.h"
#include "operators/DatosOperadores.h"
#include "operators/InstalacionOperadores.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Reads every row of a statement; the number of rows.
qint64 leerTodo(FbConexion &c, const QString &sql, const PeriodoExportacion &p, const QHash<QString, QVariant> &extra = {})
{
    // Binding goes by the statement's own parameter names, so entries of extra that the statement
    // does not use are ignored, and a name missing from extra is bound to an empty QVariant. The
    // names are compared in upper case although the SQL below writes :Inicio or :Fin, so the keys
    // of extra must be upper case too.
    FbSentencia q(c, sql);
    for (const QString &n : q.nombresParametros()) {
        if (n == QLatin1String("INICIO"))
            q.setParametro(n, p.Inicio());
        else if (n == QLatin1String("FIN"))
            q.setParametro(n, QDateTime(p.Hasta, QTime(0, 0)));
        else
            q.setParametro(n, extra.value(n));
    }
    // Reading the rows is part of what the callers time: they put preparation, binding and fetch
    // together inside the measured block.
    return MedidasBench::leerFilas(q);
}

// Prints one result line. The ratio is export time over plain fetch time, so 1.2 s against 0.4 s
// gives 3.00; a plain time of zero prints 0.00 instead of dividing by it. The memory figure is a
// peak, so when several exports run, a later line also carries what the earlier ones reached.
void linea(const char *nombre, qint64 filas, double exportar, double plano, quint64 sentencias)
{
    std::printf("%-10s filas=%lld exportar=%.3fs lectura=%.3fs ratio=%.2f sentencias=%llu pico=%ldKB\n", nombre,
                static_cast<long long>(filas), exportar, plano, plano > 0 ? exportar / plano : 0.0,
                static_cast<unsigned long long>(sentencias), MedidasBench::picoMemoriaKb());
    std::fflush(stdout);
}
}

// Prepares the database, then runs the chosen exports one after another on the same connection.
// The preparation is committed, so the database given on the command line stays changed after the
// run.
int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_fabricantes BASEDATOS [fontvella,ambar,schweppes,osborne,nestle,vichy]\n");
        return 2;
    }
    // applicationDirPath() needs the QCoreApplication object to exist, and the Firebird
    // environment has to be set before the first connection, which fixes the place of this call.
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    TDatosSesion sesion;
    TDatos datos(sesion);
    ParametrosSesion ps;
    ps.RutaBaseDatos = QString::fromLocal8Bit(argv[1]);
    ps.UsuarioConectado = QStringLiteral("SYSDBA");
    ps.EmpresaActual = 1;
    ps.GrupoEmpresasActual = 1;
    // The path and user reach the session only through these parameters, so they must be stored
    // before the database is opened.
    datos.GuardarParametros(ps);
    if (!datos.AbrirBaseDeDatos())
        return 1;
    // These six ids are the registry rows that the UPDATE below fills in; both lists have to
    // change together.
    for (int id : {1, 4, 6, 8, 10, 12})
        InstalacionOperadores::EjecutarConjunto(datos, id);
    // Everything from here on works on this connection, so it is opened again if the installation
    // sets left it closed.
    if (!sesion.BaseDatosTesela8.conectada())
        datos.AbrirBaseDeDatos();
    FbConexion &c = sesion.BaseDatosTesela8;
    // The CASE ties each registry row to the manufacturer passed to its export further down: row 6
    // gets 5, as AbrirFontVella receives, and row 10 gets 2, as AbrirAmbar does. The WHERE limits
    // the update to the ids the CASE covers; any other row would get a null manufacturer, as there
    // is no ELSE.
    c.ejecutar(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET ID_FABRICANTES_ALOP = CASE IDALCOHOL_OPERADORES "
                              "WHEN 1 THEN 7 WHEN 4 THEN 6 WHEN 6 THEN 5 WHEN 8 THEN 8 WHEN 10 THEN 2 WHEN 12 THEN 9 END, "
                              "ID_SERIEFACT_ALOP = 3, ID_GRUPOCLIENTES = 1, ID_SERIEDOC_ALOP = 3, COMPANIA_ALOP = '350', "
                              "CODIGO_CONCESIONARIO_ALOP = '4711' WHERE IDALCOHOL_OPERADORES IN (1, 4, 6, 8, 10, 12)"));
    c.commitRetaining();
    // The period ends at the newest delivery note, not today, so that it falls on existing data.
    // The date travels as one integer: 9 March 2025 becomes 20250000 + 300 + 9 = 20250309, which
    // is then parsed as yyyyMMdd. The table must hold at least one dated note.
    const QDate fin = QDateTime::fromString(QString::number(MedidasBench::entero(c, QStringLiteral(
        "SELECT EXTRACT(YEAR FROM MAX(FECHAALBARAN)) * 10000 + EXTRACT(MONTH FROM MAX(FECHAALBARAN)) * 100 + "
        "EXTRACT(DAY FROM MAX(FECHAALBARAN)) FROM ALBARANESVENTA"))), QStringLiteral("yyyyMMdd")).date();
    // Both ends count, so going back 364 days gives 365: an end of 2025-12-31 starts on
    // 2025-01-01.
    const PeriodoExportacion anio{fin.addDays(-364), fin};
    // Starts on the first day of the month eleven months back. With an end of 2024-06-15,
    // addMonths gives 2023-07-15 and adding 1 - 15 = -14 days gives 2023-07-01.
    const PeriodoExportacion meses11{fin.addMonths(-11).addDays(1 - fin.addMonths(-11).day()), fin};
    TDatosOperadores op(datos);
    op.AbrirOperadores();
    QTemporaryDir dir;
    const FormateadorExportacion coma(QLatin1Char(',')), punto(QLatin1Char('.'));
    const QStringList elegidas = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(QLatin1Char(',')) : QStringList();
    // Tells whether an export was chosen; it times nothing. An empty list selects all of them.
    // Names must match exactly, without spaces around the commas, and an unknown name is silently
    // passed over.
    const auto medir = [&](const char *nombre) { return elegidas.isEmpty() || elegidas.contains(QLatin1String(nombre)); };
    // Manufacturer, series and company must equal the 5, 3, 1 given to AbrirFontVella, or the two
    // times would cover different rows.
    const QHash<QString, QVariant> fv{{QStringLiteral("FABRICANTE"), 5}, {QStringLiteral("SERIE"), 3}, {QStringLiteral("EMPRESA"), 1}};

    if (medir("fontvella")) {
        TDatosFontVella x(op);
        const quint64 antes = c.sentenciasEjecutadas();
        const double t = MedidasBench::segundos([&] {
            x.AbrirFontVella(anio, 5, 3, 1);
            x.EscribirFontVella(dir.path(), coma);
        });
        // The count is taken before the plain fetch, whose statements would otherwise be added to
        // the export's.
        const quint64 sentencias = c.sentenciasEjecutadas() - antes;
        qint64 filas = 0;
        const double plano = MedidasBench::segundos([&] {
            filas = leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_FONTVELLA_CABECERA(:Fabricante, :Inicio, :Fin, :Serie, :Empresa)"), anio, fv) +
                    leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_FONTVELLA_LINEAS(:Fabricante, :Inicio, :Fin, :Serie, :Empresa)"), anio, fv);
        });
        linea("fontvella", filas, t, plano, sentencias);
    }
    if (medir("ambar")) {
        TDatosFontVella x(op);
        const double t = MedidasBench::segundos([&] {
            x.AbrirAmbar(anio, 2);
            x.EscribirAmbar(dir.path(), coma);
        });
        // The plain side here reopens the export's own two queries, which must have been opened by
        // AbrirAmbar first. The row counts are read from those same datasets afterwards.
        const double plano = MedidasBench::segundos([&] {
            x.qAmbarVentas.Reabrir();
            x.qAmbarClientes.Reabrir();
        });
        linea("ambar", x.qAmbarVentas.NumFilas() + x.qAmbarClientes.NumFilas(), t, plano, 0);
    }
    if (medir("schweppes")) {
        TDatosSchweppes x(op);
        const double t = MedidasBench::segundos([&] {
            x.AbrirSchweppes(anio, 6);
            x.EscribirSchweppes(dir.path(), QStringLiteral("4711"));
        });
        qint64 filas = 0;
        const QHash<QString, QVariant> f{{QStringLiteral("FABRICANTE"), 6}};
        const double plano = MedidasBench::segundos([&] {
            // Each suffix completes a procedure name, for example PR_ALCOHOLES_SSA_CLIENTES, and
            // the rows of all five are added up.
            for (const char *p : {"CLIENTES", "VENTAS_CAB", "ARTICULOS", "VENTAS_LIN", "VENTAS_DTOS"})
                filas += leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_SSA_%1(:Fabricante, :Inicio, :Fin)").arg(QLatin1String(p)), anio, f);
        });
        linea("schweppes", filas, t, plano, 0);
    }
    if (medir("osborne")) {
        TDatosSchweppes x(op);
        const double t = MedidasBench::segundos([&] {
            x.AbrirOsborne(anio, 7);
            x.EscribirOsborne(dir.path(), punto);
        });
        qint64 filas = 0;
        const QHash<QString, QVariant> f{{QStringLiteral("FABRICANTE"), 7}};
        const double plano = MedidasBench::segundos([&] {
            // The stock procedure takes no dates; the period passed with it goes unused because
            // its statement has no such parameters.
            filas = leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_OSB_VENTAS(:Fabricante, :Inicio, :Fin)"), anio, f) +
                    leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_OSB_STOCKS(:Fabricante)"), anio, f);
        });
        linea("osborne", filas, t, plano, 0);
    }
    if (medir("nestle")) {
        TDatosNestle x(op);
        const quint64 antes = c.sentenciasEjecutadas();
        const double t = MedidasBench::segundos([&] {
            x.AbrirNestle(meses11, 8, 3, 1);
            x.EscribirNestle(dir.path());
        });
        const quint64 sentencias = c.sentenciasEjecutadas() - antes;
        qint64 filas = 0;
        // ALBARAN is used by the lines procedure alone; the header statement has no such parameter
        // and leaves it out.
        const QHash<QString, QVariant> f{{QStringLiteral("FABRICANTE"), 8}, {QStringLiteral("SERIE"), 3},
                                         {QStringLiteral("EMPRESA"), 1}, {QStringLiteral("ALBARAN"), 0}};
        // The header and the lines of the whole period, each read in one
        // call; the export reads the same and groups the lines by note.
        const double plano = MedidasBench::segundos([&] {
            filas = leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_CAMY_CABECERA(:Fabricante, :Inicio, :Fin, :Serie, :Empresa)"), meses11, f) +
                    leerTodo(c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_CAMY_LINEAS(:Fabricante, :Inicio, :Fin, :Serie, :Empresa, :Albaran)"), meses11, f);
        });
        linea("nestle", filas, t, plano, sentencias);
    }
    if (medir("vichy")) {
        TDatosNestle x(op);
        const quint64 antes = c.sentenciasEjecutadas();
        const double t = MedidasBench::segundos([&] {
            x.AbrirVichy(anio, 9, 1, 1);
            x.EscribirVichy(dir.path(), QStringLiteral("4711"));
        });
        const quint64 sentencias = c.sentenciasEjecutadas() - antes;
        // As with Ambar, the comparison reopens the queries that the export already opened; the
        // statement count is closed by then.
        const double plano = MedidasBench::segundos([&] {
            x.qCabecerasVichy.Reabrir();
            x.qLineasVichy.Reabrir();
        });
        linea("vichy", x.qCabecerasVichy.NumFilas() + x.qLineasVichy.NumFilas(), t, plano, sentencias);
    }
    return 0;
}
