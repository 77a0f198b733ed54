// The campaign and promotion windows driven headless, once each: the jump
// positions on a promotion and the list refuses to move while it is being
// edited; a new promotion (code cut at four characters, customer emptied
// to generic) gets its promoted and gift rows; the campaign window shows
// the totals it has just regenerated; the two copy windows; and the gift
// price change that refuses a bad price without asking or changing
// anything, and says "PROCESO COMPLETADO" only after it has changed them.
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/TnxIBDataSet.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "promotions/ui/FormCambiarPrecioRegalos.h"
#include "promotions/ui/FormCampanias.h"
#include "promotions/ui/FormDuplicarPromocion.h"
#include "promotions/ui/FormDuplicarPromocionesCliente.h"
#include "promotions/ui/FormPromociones.h"
#include "tests/promociones/DatosPruebaMantenimiento.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace DatosPruebaMantenimiento;
using namespace MensajesPromociones;

class TstVentanaPromociones : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_carpeta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;

    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    int contar(const QString &sql) { return fuera(sql).toInt(); }
    // Types into a field as the user would, then leaves it.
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
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanapromo"));
        sembrar(m_ruta);
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
    }

    void cleanup() { m_sesion.reset(); }

    void registradas()
    {
        RegistroVentanas::Limpiar();
        RegistrarFormPromociones();
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::Promociones));
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::Campanias));
    }

    // Jump 1 on P1; while P1 is in edit neither "Todas" nor a move in the
    // list is allowed, and the list still never shows the open promotion.
    void saltoYGuardaDeEdicion()
    {
        TFormPromociones f(m_sesion->datos(), kP1);
        TMantenimientoPromociones &m = f.Mantenimiento();
        QCOMPARE(m.Promociones().tPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
        QCOMPARE(m.qListaPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
        QCOMPARE(f.edCodigo->text(), QStringLiteral("P1"));
        QVERIFY(!m.LocalizarEnLista(kPAbierta));

        f.Editar();
        f.chkTodas->setChecked(false);
        QVERIFY(f.chkTodas->isChecked());
        f.ElegirFilaLista(0);
        QCOMPARE(m.Promociones().tPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
        QCOMPARE(m.qListaPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
        QCOMPARE(m_dlg->llamadas.size(), 2);
        for (const auto &l : m_dlg->llamadas)
            QVERIFY(l.texto.contains(ConfirmarOCancelarPromocion));
        f.Cancelar();
        QVERIFY(!m.Promociones().tPromociones.Editando());
    }

    // A new promotion through the window: the code takes four characters,
    // an emptied customer is generic, entering the article posts the
    // promotion and its rows take its id; a proportional row of 0 boxes is
    // refused; the gift goes in through its own lookup.
    void nuevaPromocionConArticulos()
    {
        TFormPromociones f(m_sesion->datos(), 0);
        TDatosPromociones &d = f.Mantenimiento().Promociones();
        f.Anadir();
        teclear(f.edCodigo, QStringLiteral("NUEVA"));
        teclear(f.edNombre, QStringLiteral("Promo nueva"));
        QCOMPARE(f.edCodigo->text(), QStringLiteral("NUEV"));
        f.ElegirCampania(QStringLiteral("K1"));
        f.ElegirCliente(QStringLiteral("ZC3"));
        QCOMPARE(d.tPromociones.Valor(QStringLiteral("CLIENTE")).toInt(), kC3);
        f.ElegirCliente(QString());
        f.ElegirArticuloPromocionado(QStringLiteral("ZA1"));
        QVERIFY(!d.tPromociones.Editando());
        const int id = d.tPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT CODIGO FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(id)).toString(), QStringLiteral("NUEV"));
        QVERIFY(fuera(QStringLiteral("SELECT CLIENTE FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(id)).isNull());

        // 0 boxes with "Proporcional": refused, nothing stored.
        d.tArticulosPromocionados.SetValor(QStringLiteral("CANTIDAD"), 0.0);
        f.ConfirmarArticuloPromocionado();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(id)), 0);
        QVERIFY(!m_dlg->llamadas.isEmpty());
        QVERIFY(m_dlg->llamadas.last().texto.contains(CantidadProporcionalNoPositiva));
        d.tArticulosPromocionados.SetValor(QStringLiteral("CANTIDAD"), 6.0);
        f.ConfirmarArticuloPromocionado();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1 AND ARTICULO = %2 "
                                       "AND CLIENTE IS NULL AND CANTIDAD = 6").arg(id).arg(kArtP)), 1);

        f.AnadirRegalo();
        f.ElegirArticuloRegalado(QStringLiteral("ZA2"));
        f.Confirmar();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = %1 AND ARTICULO = %2")
                            .arg(id).arg(kArtG)), 1);
        // Confirmar leaves the list of every campaign on the promotion.
        QCOMPARE(f.Mantenimiento().qListaPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), id);
    }

    // "Regenerar Estadísticas" shows the totals it computed.
    void campaniasRegenera()
    {
        admin(m_ruta, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN, ALMACEN) "
                                     "VALUES (9101, 1, %1, '12/1/2026', 1)").arg(kC1));
        admin(m_ruta, QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, "
                                     "CANTIDADSTOCK1, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN) "
                                     "VALUES (9101, 9101, 1, %1, 10, 1234.5, %2, 1)").arg(kArtP).arg(kP1));
        TMantenimientoPromociones man(m_sesion->datos());
        TFormCampanias f(man);
        QVERIFY(man.Promociones().tCampanias.Localizar(QStringLiteral("IDCAMPANIAS"), kCampania));
        auto *ventas = f.findChild<QLabel *>(QStringLiteral("TOTAL_VENTAS"));
        QVERIFY(ventas);
        QVERIFY(!ventas->text().contains(QStringLiteral("1.234")));
        f.RegenerarEstadisticas();
        QCOMPARE(man.Promociones().tCampanias.Valor(QStringLiteral("IDCAMPANIAS")).toInt(), kCampania);
        QCOMPARE(ventas->text(), QStringLiteral("1.234,5"));
    }

    // "Duplicar Promoción": nothing without a code; a copy with the
    // customer emptied is generic and is the one remembered.
    void duplicarPromocion()
    {
        TFormPromociones p(m_sesion->datos(), kP1);
        TFormDuplicarPromocion f(p.Mantenimiento(), &p);
        QVERIFY(f.windowTitle().startsWith(TituloDuplicarPromocion + QStringLiteral("P1 / ")));
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        f.edCodigo->clear();
        QVERIFY(!f.Duplicar());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")), antes);
        QVERIFY(m_dlg->llamadas.isEmpty());
        f.edCodigo->setText(QStringLiteral("D1"));
        f.edCliente->clear();
        f.Confirmar();
        QVERIFY(f.UltimaCopia() > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COALESCE(CLIENTE, -1) || '|' || CODIGO || '|' || GRUPO_PROMOCION FROM PROMOCIONES "
                                      "WHERE IDPROMOCIONES = %1").arg(f.UltimaCopia())).toString(),
                 QStringLiteral("-1|D1|%1").arg(kGrupo2));
    }

    // "Duplicar Promociones del Cliente" to a promotion group: the range
    // is disabled and only the group's customers get copies.
    void duplicarPromocionesClienteAGrupo()
    {
        TMantenimientoPromociones man(m_sesion->datos());
        TFormDuplicarPromocionesCliente f(man, kC1);
        QCOMPARE(man.RxPromocionesCliente.NumFilas(), 2);
        QVERIFY(!f.edDesde->text().isEmpty());
        f.ElegirGrupo(QStringLiteral("G1"));
        QVERIFY(!f.grupoRango->isEnabled());
        f.Confirmar();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1").arg(kPAbierta)), 4);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1 AND CLIENTE IN (%2, %3)")
                            .arg(kPAbierta).arg(kC2).arg(kC4)), 4);
        QVERIFY(f.UltimaCopia() > kPAbierta);
    }

    // The price change from "   Consultar": "abc" is refused before the
    // question and leaves the label empty; 0 / 100 changes the three rows
    // of ZA2 and ends with "PROCESO COMPLETADO" in bold red.
    void cambiarPrecioRegalos()
    {
        TFormPromociones p(m_sesion->datos(), 0);
        QVERIFY(!p.btnCambiarPrecio->isEnabled());
        p.rbRegalado->setChecked(true);
        p.edConDesde->setText(QStringLiteral("ZA2"));
        p.edConHasta->setText(QStringLiteral("ZA2"));
        p.AplicarSeleccion();
        QCOMPARE(p.Mantenimiento().qConsultaPromociones.NumFilas(), 3);
        QVERIFY(p.btnCambiarPrecio->isEnabled());

        TFormCambiarPrecioRegalos f(p.Mantenimiento(), &p);
        QCOMPARE(f.edPrecio->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edDto->text(), QStringLiteral("100,00"));
        f.edPrecio->setText(QStringLiteral("abc"));
        f.IniciarProceso();
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().texto, PrecioNoValido);
        QVERIFY(f.etiqueta->text().isEmpty());
        QVERIFY(!f.Completado());

        f.edPrecio->setText(QStringLiteral("0,00"));
        m_dlg->responder(DialogosGuionados::Tipo::Confirmar, true);
        f.IniciarProceso();
        QVERIFY(f.Completado());
        QCOMPARE(f.etiqueta->text(), ProcesoCompletado);
        QVERIFY(f.etiqueta->font().bold());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE ARTICULO = %1 AND PRECIO = 0 "
                                       "AND DESCUENTO = 100").arg(kArtG)), 3);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

QTEST_MAIN(TstVentanaPromociones)
#include "tst_ventanapromociones.moc"
