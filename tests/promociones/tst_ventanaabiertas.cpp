// The open-promotion windows driven headless: a promotion by minimum monthly
// sale entered for a group through the entry window (typed header, calendar,
// articles by their lookups) lands in the grouped list with its copies; the
// selection window keeps the ticked rows and empties the set when closed;
// F8 in the list's grid deletes an article row without asking.
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/TnxIBDataSet.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "promotions/PromocionesAbiertas.h"
#include "promotions/ui/FormAltaPromocionesAbiertas.h"
#include "promotions/ui/FormPromocionesAbiertas.h"
#include "promotions/ui/FormPromocionesMeses.h"
#include "promotions/ui/FormSeleccionArticulosPromocion.h"
#include "tests/promociones/DatosPruebaMantenimiento.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

using namespace DatosPruebaMantenimiento;
using namespace MensajesPromociones;
using T = DialogosGuionados::Tipo;

class TstVentanaAbiertas : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_carpeta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;

    int contar(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql).toInt(); }
    static void teclear(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }

private slots:
    void initTestCase()
    {
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); });
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
    }

    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanaabiertas"));
        sembrar(m_ruta);
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
    }

    void cleanup()
    {
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QLatin1Char('|'))));
        m_sesion.reset();
    }

    void registrada()
    {
        RegistroVentanas::Limpiar();
        RegistrarFormPromocionesAbiertas();
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::PromocionesAbiertas));
    }

    // The panels open only once code, name and a calendar are there; the
    // group disables the customer; confirming stores X = 2, Y = 1 and a copy
    // for ZC2 and ZC4, and the list shows the three under "Activa", "Verano".
    void altaPorVentaMesParaGrupo()
    {
        TFormPromocionesAbiertas lista(m_sesion->datos());
        TFormAltaPromocionesAbiertas f(lista.Mantenimiento(), &lista);
        QVERIFY(!f.panelPromocionados->isEnabled());
        QCOMPARE(f.etPromocionados->text(), QStringLiteral("Seleccionados:   0"));
        f.ElegirCampania(QStringLiteral("K1"));
        teclear(f.edCodigo, QStringLiteral("VMES"));
        teclear(f.edNombre, QStringLiteral("Venta mes grupo"));
        f.ElegirGrupo(QStringLiteral("G1"));
        QVERIFY(!f.edCliente->isEnabled());
        f.ElegirModo(TAltaPromocionesAbiertas::Modo::VentaMinimaMes);
        QVERIFY(!f.panelPromocionados->isEnabled());
        f.ElegirCalendario(kMes);
        QVERIFY(f.panelPromocionados->isEnabled());
        f.ElegirArticuloPromocionado(QStringLiteral("ZA1"));
        f.ElegirArticuloPromocionado(QStringLiteral("ZA3"));
        f.ElegirArticuloRegalo(QStringLiteral("ZA2"));
        QCOMPARE(f.etPromocionados->text(), QStringLiteral("Seleccionados:   2"));
        QCOMPARE(f.etRegalos->text(), QStringLiteral("Seleccionados:   1"));
        m_dlg->responder(T::Confirmar, true);
        f.ConfirmarCambios();
        QVERIFY(f.Confirmado());
        const int id = f.Alta().IdPromocionNueva();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'VMES' AND PROMOCION_TIPO = 'A' "
                                       "AND CANTIDAD_ARTICULO_PROMO = 2 AND CANTIDAD_ARTICULO_REGALO = 1 AND ID_PROMOCIONES_MESES = %1")
                            .arg(kMes)), 3);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'VMES' AND CLIENTE IN (%1, %2)")
                            .arg(kC2).arg(kC4)), 2);

        lista.RecargarLista(id);
        QCOMPARE(lista.Abiertas().IdPromocionActual(), id);
        QCOMPARE(lista.etCabecera->text(), CabeceraVentaMes);
        QVERIFY(lista.filaUnidades->isHidden());
        const QModelIndex actual = lista.arbol->currentIndex();
        QCOMPARE(actual.data().toString(), QStringLiteral("Venta mes grupo"));
        QCOMPARE(actual.parent().data().toString(), QStringLiteral("Grupo 1"));
        QCOMPARE(actual.parent().parent().data().toString(), QStringLiteral("Verano"));
        QCOMPARE(actual.parent().parent().parent().data().toString(), Activa);
        const TnxIBDataSet &articulos = lista.Mantenimiento().Promociones().tArticulosPromocionados;
        QCOMPARE(articulos.NumFilas(), 2);
        QCOMPARE(articulos.Valor(QStringLiteral("PROMOCION")).toInt(), id);

        // F8 in the promoted grid: the row goes, no question asked.
        const int llamadas = m_dlg->llamadas.size();
        lista.BorrarArticuloPromocionado();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(id)), 1);
        QCOMPARE(m_dlg->llamadas.size(), llamadas);

        // "Borrar" asks, then the promotion and its rows go and the list is
        // on another one; the copies stay.
        m_dlg->responder(T::SiNo, true);
        lista.Borrar();
        QCOMPARE(m_dlg->llamadas.last().texto, PreguntaBorrarPromocion);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(id)), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(id)), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE CODIGO = 'VMES'")), 2);
        QVERIFY(lista.Abiertas().IdPromocionActual() != id);
        QCOMPARE(lista.Abiertas().FilaDe(id), -1);
    }

    // The selection window over three loaded articles: unticking one and
    // accepting keeps two; closing it without accepting empties the set.
    void ventanaSeleccion()
    {
        TMantenimientoPromociones man(m_sesion->datos());
        TAltaPromocionesAbiertas alta(man);
        alta.Iniciar();
        man.Promociones().tPromociones.SetValor(QStringLiteral("CODIGO"), QStringLiteral("SEL"));
        man.Promociones().tPromociones.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Seleccion"));
        admin(m_ruta, QStringLiteral("UPDATE ARTICULOS SET FAMILIA = 9 WHERE IDARTICULOS IN (%1, %2, %3)").arg(kArtP).arg(kArtG).arg(kArtH));
        using M = TAltaPromocionesAbiertas::Masiva;
        QCOMPARE(alta.CargarSeleccionMasiva(M::Familia, 9), 3);
        {
            TFormSeleccionArticulosPromocion s(alta, M::Familia);
            QCOMPARE(s.etSeleccionados->text(), QStringLiteral("Seleccionados:   3"));
            alta.Promocionados.setData(alta.Promocionados.index(1, ModeloArticulosPromocion::ColSeleccion), Qt::Unchecked,
                                       Qt::CheckStateRole);
            QCOMPARE(s.etSeleccionados->text(), QStringLiteral("Seleccionados:   2"));
            m_dlg->responder(T::Confirmar, true);
            s.Aceptar();
            QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿ Desea cargar los datos de la FAMILIA seleccionada ?"));
        }
        QCOMPARE(alta.Promocionados.rowCount(), 2);
        {
            TFormSeleccionArticulosPromocion s(alta, M::Familia);
            s.reject();
        }
        QCOMPARE(alta.Promocionados.rowCount(), 0);
    }

    // The calendar window: a new calendar with March at 500 is stored at
    // once and reported as the chosen one.
    void ventanaMeses()
    {
        TMantenimientoPromociones man(m_sesion->datos());
        TFormPromocionesMeses f(man.Promociones());
        f.Anadir();
        TnxIBDataSet &t = man.Promociones().tPromocionesImporteMensual;
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("M2"));
        t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Marzo"));
        t.SetValor(QStringLiteral("MARZO"), 1);
        t.SetValor(QStringLiteral("VENTAS_MARZO"), 500.0);
        f.SeleccionarYCerrar();
        QVERIFY(f.Elegido() > 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_MESES WHERE IDPROMOCIONES_MESES = %1 AND MARZO = 1 "
                                       "AND VENTAS_MARZO = 500 AND ENERO = 0 AND VENTAS_ENERO = 0").arg(f.Elegido())), 1);
    }
};

QTEST_MAIN(TstVentanaAbiertas)
#include "tst_ventanaabiertas.moc"
