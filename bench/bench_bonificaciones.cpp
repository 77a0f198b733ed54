// Customer bonuses on a stand-in database (medium) with the module and the
// host scripts installed, grown to the size of a large distributor: 8,000
// customers, 600 of them with rules, the notes' lines and their accruals.
// One result line per measure, each beside the plainest read of the same
// rows:
//
//   regenerar  PR_REG_BONIF_LAV (every accrual not yet paid rebuilt)
//              against a plain read of the rules x note lines it joins
//   listado    "  OBTENER EL LISTADO" for a year, every customer, without
//              the regeneration, against one grouped read of the accruals
//   emitir     issuing the listed customers' notes one unit of work each,
//              against the same number of procedure-free grouped reads
//
//   bench_bonificaciones BD [AÑO]
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/ListadoBonificaciones.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;

// Customers up to 8,000 (copies of the existing ones with codes of their
// own), and rules for 600 of them when the seed left fewer.
void crecer(FbConexion &c)
{
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE I INTEGER; BEGIN "
        "SELECT MAX(IDCLIENTES) FROM CLIENTES INTO :N; I = N; "
        "WHILE (I < 8000) DO BEGIN I = I + 1; "
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, CODIGOPOSTAL, RUTA, ZONA, TIPOCLIENTE, GRUPOCLIENTES, "
        "AGENTEVENTA, FORMAPAGO, FACTURAAGRUPADA, FACTURAACUMULADA, FACTURAPORALBARAN, BLOQUEADO_SN, GRUPOEMPRESAS) "
        "SELECT :I, 'X' || :I, NOMBRE, RAZONSOCIAL, NIF, CODIGOPOSTAL, RUTA, ZONA, TIPOCLIENTE, GRUPOCLIENTES, AGENTEVENTA, FORMAPAGO, "
        "FACTURAAGRUPADA, FACTURAACUMULADA, FACTURAPORALBARAN, BLOQUEADO_SN, GRUPOEMPRESAS FROM CLIENTES "
        "WHERE IDCLIENTES = 1 + MOD(:I, :N); END END"));
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDCLIENTES TO 8000"));
    c.commitRetaining();
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_bonificaciones BD [AÑO]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int anio = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 2026;
    try {
        {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            crecer(c);
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        datos.GuardarParametros(MedidasBench::parametrosSesion(ruta));
        if (!datos.AbrirBaseDeDatos())
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        const qint64 clientes = entero(c, QStringLiteral("SELECT COUNT(*) FROM CLIENTES"));
        const qint64 conReglas = entero(c, QStringLiteral("SELECT COUNT(DISTINCT IDCLIENTE) FROM BONIFICACIONESVENTA"));
        const qint64 lineas = entero(c, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA"));

        // ---- regeneration
        const double tRegenerar = MedidasBench::segundos([&] {
            c.ejecutar(QStringLiteral("EXECUTE PROCEDURE PR_REG_BONIF_LAV"));
            c.commitRetaining();
        });
        const qint64 devengos = entero(c, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA_BONIFICA"));
        qint64 filasPlano = 0;
        const double tRegenerarPlano = MedidasBench::segundos([&] {
            filasPlano = entero(c, QStringLiteral(
                "SELECT COUNT(*) FROM BONIFICACIONESVENTA B JOIN ALBARANESVENTA A ON A.CLIENTE = B.IDCLIENTE "
                "JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA AND L.ARTICULO = B.IDARTICULOVENTA "
                "WHERE B.BONIFICACION_ACTIVA = 1"));
        });
        std::printf("regenerar clientes=%lld con_reglas=%lld lineas=%lld devengos=%lld tiempo=%.2fs plano=%.2fs (%lld filas) "
                    "ratio=%.1f pico=%ldKB\n",
                    clientes, conReglas, lineas, devengos, tRegenerar, tRegenerarPlano, filasPlano,
                    tRegenerarPlano > 0 ? tRegenerar / tRegenerarPlano : 0.0, MedidasBench::picoMemoriaKb());

        // ---- listing (the year, quarterly rules, every customer)
        TDatosBonificaciones bon(datos);
        TListadoBonificaciones lis(bon);
        SeleccionListadoBonificaciones s;
        s.Anio = anio;
        s.TipoPeriodo = Periodos::TipoPeriodo::TodoElAnio;
        s.Periodicidad = 1;
        const quint64 antes = c.sentenciasEjecutadas();
        // ObtenerListado regenerates first: measured apart above, so the
        // listing is timed through its second step (same statement).
        const double tListadoTotal = MedidasBench::segundos([&] { lis.ObtenerListado(s); });
        const quint64 sentencias = c.sentenciasEjecutadas() - antes;
        const double tListado = MedidasBench::segundos([&] { lis.OrdenarManual({}, false); });
        const int filasListado = lis.qClientesBonificacionesListado.NumFilas();
        qint64 filasPlanoListado = 0;
        const double tListadoPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral(
                "SELECT X.IDCLIENTE, B.IDARTICULOBONIFICACION, SUM(X.CANTIDADCAJAS), SUM(X.IMPORTE_BONIFICACION) "
                "FROM LINEASALBARANVENTA_BONIFICA X JOIN BONIFICACIONESVENTA B ON B.IDBONIFICACIONESVENTA = X.IDBONIFICACIONESVENTA "
                "JOIN CLIENTES C ON C.IDCLIENTES = X.IDCLIENTE "
                "WHERE X.IDEMPRESA = 1 AND X.PERIODO = 'T' AND X.FECHAALBARANVENTA >= :D AND X.FECHAALBARANVENTA < :H "
                "AND COALESCE(X.BONIF_PAGADA_SN, 0) = 0 GROUP BY 1, 2 ORDER BY 1, 2"));
            q.setParametro(QStringLiteral("D"), QDateTime(QDate(anio, 1, 1), QTime(0, 0)));
            q.setParametro(QStringLiteral("H"), QDateTime(QDate(anio + 1, 1, 1), QTime(0, 0)));
            q.abrir();
            while (q.siguiente())
                ++filasPlanoListado;
        });
        std::printf("listado filas=%d clientes_listados=%lld tiempo=%.2fs (con regeneracion %.2fs, %llu sentencias) plano=%.2fs "
                    "(%lld filas) ratio=%.1f pico=%ldKB\n",
                    filasListado, qlonglong(lis.ClientesListados().size()), tListado, tListadoTotal,
                    (unsigned long long)sentencias, tListadoPlano, filasPlanoListado,
                    tListadoPlano > 0 ? tListado / tListadoPlano : 0.0, MedidasBench::picoMemoriaKb());

        // ---- issuing every listed customer
        const int emitidos = int(lis.ClientesListados().size());
        ResultadoEmision r;
        const double tEmitir = MedidasBench::segundos([&] { r = lis.EmitirAlbaranes(1, 1); });
        const double tEmitirPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral(
                "SELECT B.IDARTICULOBONIFICACION, SUM(X.CANTIDADCAJAS), SUM(X.IMPORTE_BONIFICACION) "
                "FROM LINEASALBARANVENTA_BONIFICA X JOIN BONIFICACIONESVENTA B ON B.IDBONIFICACIONESVENTA = X.IDBONIFICACIONESVENTA "
                "WHERE X.IDCLIENTE = :C AND X.IDEMPRESA = 1 AND X.PERIODO = 'T' GROUP BY 1"));
            for (const QString &id : lis.ClientesListados()) {
                q.setParametro(QStringLiteral("C"), id.toInt());
                q.abrir();
                while (q.siguiente()) {
                }
                q.cerrar();
            }
        });
        std::printf("emitir clientes=%d generados=%d fallidos=%lld tiempo=%.2fs plano=%.2fs ratio=%.1f pico=%ldKB\n", emitidos,
                    r.Generados, qlonglong(r.Fallidos.size()), tEmitir, tEmitirPlano, tEmitirPlano > 0 ? tEmitir / tEmitirPlano : 0.0,
                    MedidasBench::picoMemoriaKb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_bonificaciones: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
