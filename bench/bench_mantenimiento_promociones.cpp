// Campaign and promotion maintenance at the size of a large sales office,
// on a stand-in database with the module installed:
//
//   duplicar   one customer's 20 promotions copied to 3,000 customers
//              (60,000 copies, each one procedure call and one commit) with
//              the progress window, against the same rows written by plain
//              inserts, one commit per copy (on a tenth of the copies)
//   mostrar    a move to a promotion of the copies' campaign (the promotion
//              and its article rows opened)
//   confirmar  "Confirmar" of the last promotion of a list of 50,000
//              quantity promotions (post, the list of every campaign
//              reopened: its first block, positioned on the promotion when
//              it is there), against one plain read of that whole list
//
//   bench_mantenimiento_promociones BD [CLIENTES] [PROMOCIONES] [LISTA]
//
// The database is changed: work on a copy. Run with QT_QPA_PLATFORM=offscreen.
#include "bench/MedidasBench.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "ui/common/DialogosQt.h"
#include "bench/EjecucionDesatendida.h"

#include <QApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;

constexpr int kOrigen = 999001;      // the source customer, code 'ZZZZZZZ'
constexpr int kPrimeraPromocion = 999001;

// Customers up to `clientes` (copies of the existing ones with codes of
// their own), the source customer, a campaign and its 20 promotions, each
// with one promoted article and two gifts.
void preparar(FbConexion &c, int clientes, int promociones)
{
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE I INTEGER; BEGIN "
        "SELECT MAX(IDCLIENTES) FROM CLIENTES WHERE IDCLIENTES < 900000 INTO :N; I = N; "
        "WHILE (I < %1) DO BEGIN I = I + 1; "
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, TARIFA) "
        "SELECT :I, 'X' || :I, NOMBRE, GRUPOEMPRESAS, TARIFA FROM CLIENTES WHERE IDCLIENTES = 1 + MOD(:I, :N); END "
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%2, 'ZZZZZZZ', 'Origen', 1); "
        "INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN) VALUES (999001, 'BNCH', 'Banco', 0); "
        "I = 0; WHILE (I < %3) DO BEGIN "
        "INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, CLIENTE, FECHA_INICIO, FECHA_FIN, "
        "PROMOCION_ACTIVA_SN, PROMOCION_TIPO, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) "
        "VALUES (%4 + :I, 999001, 'B' || :I, 'Banco ' || :I, %2, '1/1/2026', '12/31/2026', 1, 'C', 100, 0); "
        "INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, FECHA_INICIO, FECHA_FIN, "
        "CLIENTE, PROMOCION_ACTIVA_SN) VALUES (%4 + :I, 1 + :I, 5, 1, '1/1/2026', '12/31/2026', %2, 1); "
        "INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, FECHA_INICIO, FECHA_FIN, "
        "PROMOCION_ACTIVA_SN) VALUES (%4 + :I, 2 + :I, 1, 0, 100, '1/1/2026', '12/31/2026', 1); "
        "INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, FECHA_INICIO, FECHA_FIN, "
        "PROMOCION_ACTIVA_SN) VALUES (%4 + :I, 3 + :I, 1, 0, 100, '1/1/2026', '12/31/2026', 1); "
        "I = I + 1; END END")
                   .arg(clientes).arg(kOrigen).arg(promociones).arg(kPrimeraPromocion));
    c.commitRetaining();
}

// The plainest copy: the promotion and its rows by INSERT ... SELECT of
// fixed columns, one commit per copy.
double copiasPlanas(FbConexion &c, const QList<int> &clientes, int promociones, int copias)
{
    FbSentencia prom(c, QStringLiteral(
        "INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, CLIENTE, FECHA_INICIO, FECHA_FIN, "
        "PROMOCION_ACTIVA_SN, PROMOCION_TIPO, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) "
        "SELECT GEN_ID(GENIDPROMOCIONES, 1), CAMPANIA, CODIGO, NOMBRE, :Cliente, FECHA_INICIO, FECHA_FIN, 1, PROMOCION_TIPO, "
        "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB FROM PROMOCIONES WHERE IDPROMOCIONES = :Origen "
        "RETURNING IDPROMOCIONES"));
    FbSentencia art(c, QStringLiteral(
        "INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, FECHA_INICIO, FECHA_FIN, "
        "CLIENTE, PROMOCION_ACTIVA_SN) SELECT :Nueva, ARTICULO, CANTIDAD, PROPORCIONAL_SN, FECHA_INICIO, FECHA_FIN, "
        ":Cliente, 1 FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = :Origen"));
    FbSentencia reg(c, QStringLiteral(
        "INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, FECHA_INICIO, FECHA_FIN, "
        "PROMOCION_ACTIVA_SN) SELECT :Nueva, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, FECHA_INICIO, FECHA_FIN, 1 "
        "FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = :Origen"));
    int hechas = 0;
    return MedidasBench::segundos([&] {
        for (int p = 0; p < promociones && hechas < copias; ++p)
            for (int cliente : clientes) {
                if (hechas >= copias)
                    break;
                prom.setParametro(QStringLiteral("Cliente"), cliente);
                prom.setParametro(QStringLiteral("Origen"), kPrimeraPromocion + p);
                prom.ejecutar();
                const int nueva = prom.valor(0).toInt();
                art.setParametro(QStringLiteral("Cliente"), cliente);
                for (FbSentencia *s : {&art, &reg}) {
                    s->setParametro(QStringLiteral("Nueva"), nueva);
                    s->setParametro(QStringLiteral("Origen"), kPrimeraPromocion + p);
                    s->ejecutar();
                }
                c.commitRetaining();
                ++hechas;
            }
    });
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::terminarConSenales();
    QApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_mantenimiento_promociones BD [CLIENTES] [PROMOCIONES] [LISTA]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int clientes = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 3000;
    const int promociones = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 20;
    const int lista = argc > 4 ? QString::fromLatin1(argv[4]).toInt() : 50000;
    // Its progress windows are part of what is measured; its boxes are not
    // shown: nobody could answer them.
    EjecucionDesatendida::preparar([] { return DialogosQt().progreso(); });
    try {
        {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            preparar(c, clientes, promociones);
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        TMantenimientoPromociones man(datos);

        // ---- duplicar
        man.AbrirPromocionesCliente(kOrigen);
        const QList<int> destino = man.ClientesDestino(QStringLiteral("0"), QStringLiteral("Y"), QVariant());
        const qint64 antes = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        const double tDuplicar = MedidasBench::segundos(
            [&] { man.DuplicarPromocionesCliente(kOrigen, QStringLiteral("0"), QStringLiteral("Y"), QVariant()); });
        const qint64 copias = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")) - antes;
        const int copiasPlano = int(qMax<qint64>(1, copias / 10));
        const double tPlano = copiasPlanas(c, destino, promociones, copiasPlano);
        std::printf("duplicar promociones=%d clientes=%lld copias=%lld tiempo=%.1f s ms_por_copia=%.2f "
                    "plano_copias=%d plano_ms_por_copia=%.2f razon=%.2f pico_kb=%ld\n",
                    man.RxPromocionesCliente.NumFilas(), qint64(destino.size()), copias, tDuplicar,
                    copias ? 1000.0 * tDuplicar / double(copias) : 0.0, copiasPlano, 1000.0 * tPlano / copiasPlano,
                    copias && tPlano > 0 ? (tDuplicar / double(copias)) / (tPlano / copiasPlano) : 0.0,
                    MedidasBench::picoMemoriaKb());

        // ---- confirmar: the list grown to `lista` quantity promotions
        const qint64 enLista = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE PROMOCION_TIPO = 'C'"));
        if (enLista < lista) {
            c.ejecutar(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, CLIENTE, FECHA_INICIO, FECHA_FIN, "
                "PROMOCION_ACTIVA_SN, PROMOCION_TIPO) SELECT GEN_ID(GENIDPROMOCIONES, 1), 999001, 'L', 'Lista', "
                "1 + MOD(:I, %2), '1/1/2026', '12/31/2026', 1, 'C' FROM RDB$DATABASE; I = I + 1; END END")
                           .arg(lista - enLista).arg(clientes));
            c.commitRetaining();
        }
        const qint64 filasLista = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE PROMOCION_TIPO = 'C'"));
        // The promotion edited: the last of the list in its default order.
        const qint64 ultima = entero(c, QStringLiteral(
            "SELECT FIRST 1 P.IDPROMOCIONES FROM PROMOCIONES P LEFT JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE "
            "WHERE P.PROMOCION_TIPO = 'C' ORDER BY C.CODIGO DESC, P.FECHA_FIN ASC"));
        const int campania = int(entero(c, QStringLiteral("SELECT CAMPANIA FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(ultima)));
        const double tMostrar = MedidasBench::segundos([&] { man.MostrarPromocion(campania, int(ultima)); });
        std::printf("mostrar promociones_campania=%d tiempo=%.3f s\n", man.Promociones().tPromociones.NumFilas(), tMostrar);
        TnxIBDataSet &t = man.Promociones().tPromociones;
        t.Edit();
        t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Cambiada"));
        const double tConfirmar = MedidasBench::segundos([&] { man.ConfirmarPromocion(); });
        const bool posicionada = man.qListaPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toLongLong() == ultima;
        TnxIBQuery plano(QStringLiteral("qPlano"), &c);
        plano.setSql(man.qListaPromociones.Sql());
        plano.setParametro(QStringLiteral("IdCampania"), 0);
        const double tLecturaPlana = MedidasBench::segundos([&] { plano.Abrir(); });
        std::printf("confirmar lista=%lld filas_leidas=%d posicionada=%s tiempo=%.3f s lectura_plana_entera=%.3f s "
                    "razon=%.2f pico_kb=%ld\n",
                    filasLista, man.qListaPromociones.NumFilas(), posicionada ? "si" : "no", tConfirmar, tLecturaPlana,
                    tLecturaPlana > 0 ? tConfirmar / tLecturaPlana : 0.0, MedidasBench::picoMemoriaKb());
        return copias > 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
