// Open promotions: the entry of a new one (which panels take articles, the
// calendar that sets X and Y, the bulk selection by brand), its confirmation
// as one unit of work with the copies for the customers of its group, and
// the order-line look-up that gives a group promotion only to the group.
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"
#include "promotions/AltaPromocionesAbiertas.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "promotions/PromocionesAbiertas.h"
#include "tests/promociones/DatosPruebaMantenimiento.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QtTest>

using namespace DatosPruebaMantenimiento;
using namespace MensajesPromociones;
using T = DialogosGuionados::Tipo;

namespace {
// Brand 9101 with ten articles ZB01..ZB10 (ids 9201..9210).
constexpr int kMarca = 9101, kArtMarca = 9201;
}

class TstAbiertas : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<TMantenimientoPromociones> m_man;
    std::unique_ptr<TAltaPromocionesAbiertas> m_alta;

    int contar(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql).toInt(); }
    TnxIBDataSet &p() { return m_man->Promociones().tPromociones; }

    // A new promotion in campaign K1 with code and name typed, units X x Y.
    void cabecera(const QString &codigo, double x, double y)
    {
        m_alta->Iniciar();
        m_man->AsignarCampania(kCampania, QStringLiteral("K1"), QStringLiteral("Verano"));
        p().SetValor(QStringLiteral("CODIGO"), codigo);
        p().SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Abierta ") + codigo);
        p().SetValor(QStringLiteral("CANTIDAD_ARTICULO_PROMO"), x);
        p().SetValor(QStringLiteral("CANTIDAD_ARTICULO_REGALO"), y);
        m_alta->EvaluarHabilitacion();
    }
    void promocionados(int n)
    {
        for (int i = 0; i < n; ++i)
            QVERIFY(m_alta->AnadirPromocionado(kArtMarca + i, QStringLiteral("ZB%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                               QStringLiteral("Marca %1").arg(i + 1)));
    }
    bool confirmar()
    {
        m_dlg->responder(T::Confirmar, true);
        bool r = false;
        Proteger([&] { r = m_alta->Confirmar(); });
        return r;
    }
    // An order of the customer with one line of the article, looked up as
    // the host does after storing it; the promotion it was marked with.
    int promocionPedido(int cliente, int articulo)
    {
        static int n = 0;
        const int pedido = 9300 + ++n, linea = 9300 + n;
        admin(m_ruta, QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, ALMACEN) "
                                     "VALUES (%1, 1, %2, '12/15/2026 09:00', 1)").arg(pedido).arg(cliente));
        admin(m_ruta, QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, ARTICULO, CANTIDADCAJAS) "
                                     "VALUES (%1, %2, %3, 4)").arg(linea).arg(pedido).arg(articulo));
        admin(m_ruta, QStringLiteral("EXECUTE PROCEDURE PR_BUSCAR_ART_PROMO_ABIERTA_PV (%1, %2, 4, %3, '12/15/2026 09:00')")
                          .arg(pedido).arg(linea).arg(articulo));
        return contar(QStringLiteral("SELECT COALESCE(PROMOCION, 0) FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea));
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); }); }

    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("abiertas"));
        sembrar(m_ruta);
        admin(m_ruta, QStringLiteral("INSERT INTO MARCAS (IDMARCAS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%1, 'ZM', 'Marca Z', 1)").arg(kMarca));
        for (int i = 0; i < 10; ++i)
            admin(m_ruta, QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, IVA, GRUPOEMPRESAS, MARCA) "
                                         "VALUES (%1, 'ZB%2', 'Marca %3', 'A', 1, 1, %4)")
                              .arg(kArtMarca + i).arg(i + 1, 2, 10, QLatin1Char('0')).arg(i + 1).arg(kMarca));
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        m_man = std::make_unique<TMantenimientoPromociones>(m_sesion->datos());
        m_alta = std::make_unique<TAltaPromocionesAbiertas>(*m_man);
    }

    void cleanup()
    {
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QLatin1Char('|'))));
        m_alta.reset();
        m_man.reset();
        m_sesion.reset();
    }

    // Which header leaves the panels taking articles: X or Y at 0 in units
    // mode close them; an emptied code, an inactive promotion or both
    // shares at 0 leave them as they were.
    void habilitacion_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("desdeAbiertos");
        QTest::addColumn<bool>("abiertos");
        QTest::newRow("X 0") << "CANTIDAD_ARTICULO_PROMO" << QVariant(0.0) << true << false;
        QTest::newRow("Y 0") << "CANTIDAD_ARTICULO_REGALO" << QVariant(0.0) << true << false;
        QTest::newRow("sin codigo, abiertos") << "CODIGO" << QVariant() << true << true;
        QTest::newRow("inactiva, cerrados") << "PROMOCION_ACTIVA_SN" << QVariant(0) << false << false;
        QTest::newRow("porcentajes 0, abiertos") << "PORCENTAJE_PARTICIPA_FABRICANTE" << QVariant(0.0) << true << true;
        QTest::newRow("porcentajes 0, cerrados") << "PORCENTAJE_PARTICIPA_FABRICANTE" << QVariant(0.0) << false << false;
    }
    void habilitacion()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(bool, desdeAbiertos);
        QFETCH(bool, abiertos);
        cabecera(QStringLiteral("H1"), desdeAbiertos ? 2 : 0, 1);
        QCOMPARE(m_alta->PanelesHabilitados(), desdeAbiertos);
        if (campo == QLatin1String("PORCENTAJE_PARTICIPA_FABRICANTE"))
            p().SetValor(QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB"), 0.0);
        p().SetValor(campo, valor);
        if (!desdeAbiertos)
            p().SetValor(QStringLiteral("CANTIDAD_ARTICULO_PROMO"), 2.0);   // X alone would open them
        m_alta->EvaluarHabilitacion();
        QCOMPARE(m_alta->PanelesHabilitados(), abiertos);
        QCOMPARE(m_alta->AnadirPromocionado(kArtMarca, QStringLiteral("ZB01"), QStringLiteral("Marca 1")), abiertos);
        QCOMPARE(m_alta->AnadirRegalo(kArtG, QStringLiteral("ZA2"), QStringLiteral("Articulo ZA2")), abiertos);
    }

    // Units mode X = 2: the promoted set stops at two chosen rows and takes
    // one again after a row is deleted; the gift set is not limited.
    void tope()
    {
        cabecera(QStringLiteral("T1"), 2, 1);
        promocionados(2);
        QVERIFY(!m_alta->AnadirPromocionado(kArtMarca + 5, QStringLiteral("ZB06"), QStringLiteral("Marca 6")));
        m_alta->Promocionados.Eliminar(0);
        QVERIFY(m_alta->AnadirPromocionado(kArtMarca + 5, QStringLiteral("ZB06"), QStringLiteral("Marca 6")));
        QCOMPARE(m_alta->Promocionados.Seleccionados(), 2);
        for (int a : {kArtG, kArtH})
            QVERIFY(m_alta->AnadirRegalo(a, QString(), QString()));
        QCOMPARE(m_alta->Regalos.Seleccionados(), 2);
    }

    // By minimum monthly sale with 3 promoted and 2 gift articles and X
    // typed as 9: stored type "A", X = 3, Y = 2, the calendar, and rows of
    // quantity 1, proportional. A calendar chosen outside insert copies
    // nothing.
    void ventaMinimaMes()
    {
        cabecera(QStringLiteral("VM"), 9, 0);
        m_alta->setModo(TAltaPromocionesAbiertas::Modo::VentaMinimaMes);
        QVERIFY(!m_alta->PanelesHabilitados());
        QVERIFY(m_alta->AsignarCalendario(kMes));
        QVERIFY(m_alta->PanelesHabilitados());
        QCOMPARE(p().Valor(QStringLiteral("CODIGOPROMOCIONES_MESES")).toString(), QStringLiteral("M1"));
        QCOMPARE(p().Valor(QStringLiteral("ENERO")).toInt(), 1);
        promocionados(3);
        for (int a : {kArtG, kArtH})
            QVERIFY(m_alta->AnadirRegalo(a, QString(), QString()));
        QVERIFY(confirmar());
        const int id = m_alta->IdPromocionNueva();
        QVERIFY(id > 0);
        QCOMPARE(m_dlg->llamadas.first().texto, PreguntaConfirmarAlta);
        QCOMPARE(m_dlg->llamadas.first().titulo, AvisoConfirmacion);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES = %1 AND PROMOCION_TIPO = 'A' "
                                       "AND CANTIDAD_ARTICULO_PROMO = 3 AND CANTIDAD_ARTICULO_REGALO = 2 AND ID_PROMOCIONES_MESES = %2")
                            .arg(id).arg(kMes)), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1 AND CANTIDAD = 1 "
                                       "AND PROPORCIONAL_SN = 1 AND CLIENTE IS NULL AND PROMOCION_ACTIVA_SN = 1 "
                                       "AND FECHA_FIN > '1/1/2100'").arg(id)), 3);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = %1 AND CANTIDAD = 1")
                            .arg(id)), 2);
        QVERIFY(!m_alta->AsignarCalendario(kMes));
    }

    // A group of ZC2 and ZC4: one copy each, type "A" with X and Y, whose
    // rows carry the copy's customer; an order of ZC1 (outside the group)
    // gets no promotion from the original, ZC2's gets its own copy. With
    // ZC2 as the promotion's own customer, only ZC4 gets a copy.
    void copiasDelGrupo()
    {
        cabecera(QStringLiteral("GR"), 4, 1);
        m_alta->AsignarGrupo(kGrupo, QStringLiteral("G1"), QStringLiteral("Grupo 1"));
        QVERIFY(!m_alta->ClienteHabilitado());
        m_alta->AsignarCliente(kC1, QStringLiteral("ZC1"), QStringLiteral("Cliente ZC1"));
        QVERIFY(p().Valor(QStringLiteral("CLIENTE")).isNull());
        m_alta->EvaluarHabilitacion();
        promocionados(2);
        QVERIFY(m_alta->AnadirRegalo(kArtG, QString(), QString()));
        QVERIFY(confirmar());
        const int id = m_alta->IdPromocionNueva();
        for (int c : {kC2, kC4}) {
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'GR' AND CLIENTE = %1 AND "
                                           "PROMOCION_TIPO = 'A' AND CANTIDAD_ARTICULO_PROMO = 4 AND CANTIDAD_ARTICULO_REGALO = 1 "
                                           "AND GRUPO_PROMOCION = %2").arg(c).arg(kGrupo)), 1);
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM R JOIN PROMOCIONES P "
                                           "ON P.IDPROMOCIONES = R.PROMOCION WHERE P.CODIGO = 'GR' AND P.CLIENTE = %1 "
                                           "AND R.CLIENTE = %1").arg(c)), 2);
        }
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'GR'")), 3);
        QCOMPARE(promocionPedido(kC1, kArtMarca), 0);
        const int copiaC2 = contar(QStringLiteral("SELECT IDPROMOCIONES FROM PROMOCIONES WHERE CODIGO = 'GR' AND CLIENTE = %1").arg(kC2));
        QVERIFY(copiaC2 != id);
        QCOMPARE(promocionPedido(kC2, kArtMarca), copiaC2);

        // The promotion's own customer in the group gets no copy.
        cabecera(QStringLiteral("GP"), 4, 1);
        p().SetValor(QStringLiteral("CLIENTE"), kC2);
        p().SetValor(QStringLiteral("GRUPO_PROMOCION"), kGrupo);
        promocionados(1);
        QVERIFY(confirmar());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'GP' AND CLIENTE = %1").arg(kC2)), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'GP' AND CLIENTE = %1").arg(kC4)), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'GP'")), 2);
    }

    // The copy for ZC4 fails after ZC2's was made: nothing at all is left
    // (seen from another connection), the promotion is still being
    // inserted with what was typed and both sets, and once the cause is
    // gone the same entry is confirmed.
    void todoONada()
    {
        admin(m_ruta, QStringLiteral("CREATE EXCEPTION EXC_PRUEBA_COPIA 'copia rechazada'"));
        admin(m_ruta, QStringLiteral("CREATE TRIGGER TR_PRUEBA_COPIA FOR PROMOCIONES BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.CLIENTE = %1) THEN EXCEPTION EXC_PRUEBA_COPIA; END").arg(kC4));
        cabecera(QStringLiteral("UT"), 4, 1);
        m_alta->AsignarGrupo(kGrupo, QStringLiteral("G1"), QStringLiteral("Grupo 1"));
        promocionados(3);
        QVERIFY(m_alta->AnadirRegalo(kArtG, QString(), QString()));
        const int promocionesAntes = contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        const int filasAntes = contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM"));
        QVERIFY(!confirmar());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")), promocionesAntes);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM")), filasAntes);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE ARTICULO = %1 "
                                       "AND PROMOCION > %2").arg(kArtG).arg(kPAbierta)), 0);
        bool copia = false, aviso = false;
        for (const auto &l : m_dlg->llamadas) {
            copia = copia || (l.tipo == T::Error && l.texto.startsWith(ErrorDuplicarPromocion));
            aviso = aviso || l.texto == AltaNoConfirmada;
        }
        QVERIFY(copia);
        QVERIFY(aviso);
        QCOMPARE(p().estado(), TnxConjuntoDatos::Estado::Insercion);
        QCOMPARE(p().Valor(QStringLiteral("CODIGO")).toString(), QStringLiteral("UT"));
        QCOMPARE(p().Valor(QStringLiteral("GRUPO_PROMOCION")).toInt(), kGrupo);
        QCOMPARE(m_alta->Promocionados.Seleccionados(), 3);

        admin(m_ruta, QStringLiteral("DROP TRIGGER TR_PRUEBA_COPIA"));
        QVERIFY(confirmar());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'UT'")), 3);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM R JOIN PROMOCIONES P "
                                       "ON P.IDPROMOCIONES = R.PROMOCION WHERE P.CODIGO = 'UT'")), 9);
    }

    // A code or name emptied after the panels were enabled, or no campaign:
    // refused with its message, nothing written, still being inserted.
    void cabeceraIncompleta_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("codigo") << "CODIGO" << FaltaCodigoPromocion;
        QTest::newRow("nombre") << "NOMBRE" << FaltaNombrePromocion;
        QTest::newRow("campania") << "CAMPANIA" << FaltaCampaniaPromocion;
    }
    void cabeceraIncompleta()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        cabecera(QStringLiteral("VA"), 2, 1);
        promocionados(1);
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        p().SetValor(campo, campo == QLatin1String("CAMPANIA") ? QVariant() : QVariant(QStringLiteral("  ")));
        QVERIFY(!confirmar());
        QCOMPARE(m_dlg->llamadas.last().texto, mensaje);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")), antes);
        QCOMPARE(p().estado(), TnxConjuntoDatos::Estado::Insercion);
    }

    // Bulk by brand: its ten articles, all ticked; two unticked and
    // accepted leave eight. Answering no to the question empties the set,
    // an article picked one by one included; so does closing the window.
    void seleccionMasivaMarca()
    {
        using M = TAltaPromocionesAbiertas::Masiva;
        cabecera(QStringLiteral("MA"), 20, 1);
        QCOMPARE(m_alta->CargarSeleccionMasiva(M::Marca, kMarca), 10);
        ModeloArticulosPromocion &s = m_alta->Promocionados;
        QCOMPARE(s.Seleccionados(), 10);
        QCOMPARE(s.Filas().front().Codigo, QStringLiteral("ZB01"));
        QSignalSpy cuenta(&s, &ModeloArticulosPromocion::seleccionCambiada);
        for (int fila : {2, 7})
            QVERIFY(s.setData(s.index(fila, ModeloArticulosPromocion::ColSeleccion), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(cuenta.last().at(0).toInt(), 8);
        m_dlg->responder(T::Confirmar, true);
        QVERIFY(m_alta->AceptarSeleccionMasiva(M::Marca));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿ Desea cargar los datos de la MARCA seleccionada ?"));
        QCOMPARE(int(s.Filas().size()), 8);
        QCOMPARE(s.Seleccionados(), 8);
        QCOMPARE(Seleccionados + QString::number(s.Seleccionados()), QStringLiteral("Seleccionados:   8"));
        QVERIFY(!s.Contiene(kArtMarca + 2) && !s.Contiene(kArtMarca + 7));

        s.Vaciar();
        QVERIFY(m_alta->AnadirPromocionado(kArtP, QStringLiteral("ZA1"), QStringLiteral("Articulo ZA1")));
        QCOMPARE(m_alta->CargarSeleccionMasiva(M::Marca, kMarca), 10);
        m_dlg->responder(T::Confirmar, false);
        QVERIFY(!m_alta->AceptarSeleccionMasiva(M::Marca));
        QCOMPARE(int(s.Filas().size()), 0);
        QCOMPARE(m_alta->CargarSeleccionMasiva(M::Marca, kMarca), 10);
        m_alta->CancelarSeleccionMasiva();
        QCOMPARE(s.Seleccionados(), 0);
    }

    // The list: open promotions only, grouped heads, and a query row of a
    // quantity promotion is refused with its message while an open one is
    // shown with its articles.
    void listaYConsulta()
    {
        TPromocionesAbiertas l(*m_man);
        l.AbrirLista();
        QCOMPARE(int(l.Lista().size()), contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE PROMOCION_TIPO = 'A'")));
        QVERIFY(l.FilaDe(kPAbierta) >= 0);
        QCOMPARE(l.FilaDe(kP1), -1);
        const FilaPromocionAbierta &f = l.Lista().at(size_t(l.FilaDe(kPAbierta)));
        QCOMPARE(f.IdPromocion, kPAbierta);
        QCOMPARE(f.TextoActiva(), Activa);
        QCOMPARE(f.NombreCliente, SinCliente);
        QCOMPARE(f.NombreGrupo, SinGrupoPromocion);
        l.MostrarPromocion(kPAbierta);
        QCOMPARE(l.IdPromocionActual(), kPAbierta);
        QCOMPARE(m_man->Promociones().tArticulosPromocionados.NumFilas(), 1);
        QCOMPARE(l.Cabecera(), CabeceraUnidades);

        FiltroConsultaPromociones c;
        c.SinRegalosTodosLosTipos = true;
        c.SoloActivas = false;
        m_man->AbrirConsultaPromociones(c);
        TnxConjuntoDatos &q = m_man->qConsultaPromociones;
        // Every type, one row per promoted article.
        QCOMPARE(q.NumFilas(), contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM")));
        int filaC = -1, filaA = -1;
        for (int i = 0; i < q.NumFilas(); ++i) {
            const int id = q.Valor(i, q.IndiceCampo(QStringLiteral("IDPROMOCIONES"))).toInt();
            if (id == kPAbierta)
                filaA = i;
            else if (id == kP1)
                filaC = i;
        }
        QVERIFY(!l.AbrirFilaConsulta(filaC));
        QCOMPARE(m_dlg->llamadas.last().texto, ConsultaSoloAbiertas);
        QVERIFY(l.AbrirFilaConsulta(filaA));
    }
};

QTEST_GUILESS_MAIN(TstAbiertas)
#include "tst_abiertas.moc"
