// Open promotions at the size of a large brand, on a stand-in database with
// the module installed:
//
//   masiva     a bulk selection by brand of ARTICULOS articles into the
//              promoted set (target: 1,000 articles under 0.5 s), against
//              one plain read of the same rows
//   confirmar  the confirmation of that promotion for a group of CLIENTES
//              customers (the promotion, its article rows and one copy per
//              customer, one unit of work; target: within 1.5 times the
//              plain way), against the plainest way to write the same rows:
//              one INSERT ... SELECT per table (the promotion and its copies,
//              their promoted rows, their gift rows) and one commit
//
//   bench_abiertas BD [ARTICULOS] [CLIENTES]
//
// The database is changed: work on a copy. Run with QT_QPA_PLATFORM=offscreen.
#include "bench/MedidasBench.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"
#include "promotions/AltaPromocionesAbiertas.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>

namespace {
using MedidasBench::entero;

// INSERT ... SELECT into `tabla` of every column of `origen` (an alias of
// the same table in `desde`) except those `fijos` gives a value of its own.
QString insertarSeleccion(FbConexion &c, const QString &tabla, const QString &origen, const QHash<QString, QString> &fijos,
                          const QString &desde)
{
    FbSentencia q(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                    "ORDER BY RDB$FIELD_POSITION"));
    q.setParametro(0, tabla);
    q.abrir();
    QStringList cols, valores;
    while (q.siguiente()) {
        const QString col = q.valor(0).toString();
        cols << col;
        valores << fijos.value(col, origen + QLatin1Char('.') + col);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(tabla, cols.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), desde);
}
constexpr int kMarca = 999001, kGrupo = 999001, kCampania = 999001;

// A brand of `articulos` articles, a campaign, and a promotion group of the
// first `clientes` customers.
void preparar(FbConexion &c, int articulos, int clientes)
{
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
        "INSERT INTO MARCAS (IDMARCAS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%1, 'BNCH', 'Banco', 1); "
        "WHILE (I < %2) DO BEGIN I = I + 1; "
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, IVA, GRUPOEMPRESAS, MARCA) "
        "VALUES (900000 + :I, 'BN' || LPAD(:I, 6, '0'), 'Banco ' || :I, 'A', 1, 1, %1); END "
        "INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN) VALUES (%3, 'BNCH', 'Banco', 0); "
        "INSERT INTO PROMOCIONES_GRUPOS (IDPROMOCIONES_GRUPOS, CODIGO, NOMBRE, USUARIOALTA, GRUPOEMPRESAS) "
        "VALUES (%4, 'BNCH', 'Banco', 1, 1); "
        "UPDATE CLIENTES SET PROMOCIONES_GRUPOS_ID = %4 WHERE IDCLIENTES <= %5; END")
                   .arg(kMarca).arg(articulos).arg(kCampania).arg(kGrupo).arg(clientes));
    c.commitRetaining();
}

}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_abiertas BD [ARTICULOS] [CLIENTES]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int articulos = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1000;
    const int clientes = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 200;
    try {
        {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            preparar(c, articulos, clientes);
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        TMantenimientoPromociones man(datos);
        TAltaPromocionesAbiertas alta(man);
        alta.Iniciar();
        man.AsignarCampania(kCampania, QStringLiteral("BNCH"), QStringLiteral("Banco"));
        TnxIBDataSet &p = man.Promociones().tPromociones;
        p.SetValor(QStringLiteral("CODIGO"), QStringLiteral("BNCH"));
        p.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Banco"));
        p.SetValor(QStringLiteral("CANTIDAD_ARTICULO_PROMO"), 24.0);
        p.SetValor(QStringLiteral("CANTIDAD_ARTICULO_REGALO"), 1.0);
        alta.AsignarGrupo(kGrupo, QStringLiteral("BNCH"), QStringLiteral("Banco"));
        alta.EvaluarHabilitacion();

        // ---- masiva
        int cargados = 0;
        const double tMasiva = MedidasBench::segundos([&] {
            cargados = alta.CargarSeleccionMasiva(TAltaPromocionesAbiertas::Masiva::Marca, kMarca);
            alta.AceptarSeleccionMasiva(TAltaPromocionesAbiertas::Masiva::Marca);
        });
        int leidos = 0;
        const double tPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral("SELECT IDARTICULOS, CODIGO, NOMBRE FROM ARTICULOS WHERE MARCA = :M ORDER BY CODIGO"));
            q.setParametro(QStringLiteral("M"), kMarca);
            q.abrir();
            while (q.siguiente())
                ++leidos;
            q.cerrar();
        });
        std::printf("masiva articulos=%d cargados=%d tiempo=%.3f s objetivo=0.5 s lectura_plana=%.3f s razon=%.2f pico_kb=%ld\n",
                    articulos, cargados, tMasiva, tPlano, tPlano > 0 ? tMasiva / tPlano : 0.0, MedidasBench::picoMemoriaKb());

        // ---- confirmar
        alta.AnadirRegalo(900001, QStringLiteral("BN000001"), QStringLiteral("Banco 1"));
        const qint64 antes = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        bool ok = false;
        const double tConfirmar = MedidasBench::segundos([&] { ok = alta.Confirmar(); });
        const qint64 promociones = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")) - antes;
        const qint64 filas = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM R JOIN PROMOCIONES P "
                                                      "ON P.IDPROMOCIONES = R.PROMOCION WHERE P.CODIGO = 'BNCH'"));
        // The plain way: the same promotions and rows (the generic one and a
        // copy per customer of the group) written by three INSERT ... SELECT.
        const qint64 generica = entero(c, QStringLiteral("SELECT MIN(IDPROMOCIONES) FROM PROMOCIONES WHERE CODIGO = 'BNCH' "
                                                         "AND CLIENTE IS NULL AND CAMPANIA = %1").arg(kCampania));
        const QString g = QString::number(generica);
        const QString promos = insertarSeleccion(
            c, QStringLiteral("PROMOCIONES"), QStringLiteral("P"),
            {{QStringLiteral("IDPROMOCIONES"), QStringLiteral("GEN_ID(GENIDPROMOCIONES, 1)")},
             {QStringLiteral("CODIGO"), QStringLiteral("'BNCP'")},
             {QStringLiteral("CLIENTE"), QStringLiteral("C.IDCLIENTES")}},
            QStringLiteral("PROMOCIONES P JOIN (SELECT IDCLIENTES FROM CLIENTES WHERE PROMOCIONES_GRUPOS_ID = %1 "
                           "UNION ALL SELECT CAST(NULL AS INTEGER) FROM RDB$DATABASE) C ON 1 = 1 WHERE P.IDPROMOCIONES = %2")
                .arg(kGrupo).arg(g));
        const QString prom = insertarSeleccion(
            c, QStringLiteral("PROMOCIONES_ARTICULOS_PROM"), QStringLiteral("R"),
            {{QStringLiteral("IDPROMOCIONESARTICULOS_PROM"), QStringLiteral("GEN_ID(GENIDPROM_ARTICULOS_PROM, 1)")},
             {QStringLiteral("PROMOCION"), QStringLiteral("N.IDPROMOCIONES")},
             {QStringLiteral("CLIENTE"), QStringLiteral("N.CLIENTE")}},
            QStringLiteral("PROMOCIONES N JOIN PROMOCIONES_ARTICULOS_PROM R ON R.PROMOCION = %1 WHERE N.CODIGO = 'BNCP'").arg(g));
        const QString reg = insertarSeleccion(
            c, QStringLiteral("PROMOCIONES_ARTICULOS_REG"), QStringLiteral("R"),
            {{QStringLiteral("IDPROMOCIONESARTICULOS_REG"), QStringLiteral("GEN_ID(GENIDPROM_ARTICULOS_REG, 1)")},
             {QStringLiteral("PROMOCION"), QStringLiteral("N.IDPROMOCIONES")}},
            QStringLiteral("PROMOCIONES N JOIN PROMOCIONES_ARTICULOS_REG R ON R.PROMOCION = %1 WHERE N.CODIGO = 'BNCP'").arg(g));
        const double tPlanoConfirmar = MedidasBench::segundos([&] {
            c.ejecutar(promos);
            c.ejecutar(prom);
            c.ejecutar(reg);
            c.commitRetaining();
        });
        const qint64 filasPlanas = entero(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM R JOIN PROMOCIONES P "
                                                            "ON P.IDPROMOCIONES = R.PROMOCION WHERE P.CODIGO = 'BNCP'"));
        std::printf("confirmar clientes_grupo=%d promociones=%lld filas_promocionadas=%lld tiempo=%.3f s ms_por_copia=%.2f "
                    "plano=%.3f s (%lld filas) razon=%.2f objetivo_razon=1.5 pico_kb=%ld\n",
                    clientes, promociones, filas, tConfirmar,
                    promociones > 1 ? 1000.0 * tConfirmar / double(promociones - 1) : 0.0, tPlanoConfirmar, filasPlanas,
                    tPlanoConfirmar > 0 ? tConfirmar / tPlanoConfirmar : 0.0, MedidasBench::picoMemoriaKb());
        if (filasPlanas != filas) {
            std::fprintf(stderr, "la escritura plana no dio las mismas filas: %lld frente a %lld\n", filasPlanas, filas);
            return 1;
        }
        return ok && cargados == articulos ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
