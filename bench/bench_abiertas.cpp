// Open promotions at the size of a large brand, on a stand-in database with
// the module installed:
//
//   masiva     a bulk selection by brand of ARTICULOS articles into the
//              promoted set (target: 1,000 articles under 0.5 s), against
//              one plain read of the same rows
//   confirmar  the confirmation of that promotion for a group of CLIENTES
//              customers (the promotion, its article rows and one copy per
//              customer, one unit of work)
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

#include <QCoreApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;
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

// Answers yes to the confirmation questions, no progress window.
class Si : public ServicioDialogos {
public:
    bool aviso(const QString &, const QString &, bool, int) override { return true; }
    bool avisoError(const QString &, const QString &, const QString &) override { return true; }
    bool confirmarProceso(const QString &, const QString &) override { return true; }
    bool preguntaSiNo(const QString &, const QString &) override { return true; }
    void informacion(const QString &, const QString &) override {}
    void error(const QString &, const QString &t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void mensaje(const QString &t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_abiertas BD [ARTICULOS] [CLIENTES]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int articulos = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1000;
    const int clientes = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 200;
    Dialogos::instalar(std::make_shared<Si>());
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
        std::printf("confirmar clientes_grupo=%d promociones=%lld filas_promocionadas=%lld tiempo=%.3f s ms_por_copia=%.2f "
                    "pico_kb=%ld\n",
                    clientes, promociones, filas, tConfirmar,
                    promociones > 1 ? 1000.0 * tConfirmar / double(promociones - 1) : 0.0, MedidasBench::picoMemoriaKb());
        return ok && cargados == articulos ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
