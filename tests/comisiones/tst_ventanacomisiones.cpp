// The commission windows driven headless: jump 3 lists one person (an
// empty list for a person without rules), a rule cannot be confirmed
// without a person, the edit guard holds the list, a consultation row goes
// back to the "Ficha" page on its rule, "Listado" without a stored template
// says so; the settlement window prints only a listing that worked, keeps a
// moved column in its layout file, and the two stored templates run over
// the windows' datasets.
#include "commissions/DatosComisiones.h"
#include "commissions/ListadoComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "ui/common/CabeceraAgrupada.h"
#include "commissions/ui/FormComisionesComplejas.h"
#include "commissions/ui/FormListadoComisiones.h"
#include "core/RegistroVentanas.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "listings/DatosInformes.h"
#include "listings/FicheroListados.h"
#include "listings/MensajesListados.h"
#include "listings/ui/MotorListadosQt.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace MensajesComisiones;

class TstVentanaComisiones : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_carpeta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // The template shipped for a report type runs over the datasets given.
    int paginas(const char *fichero, const RegistroFuentes &fuentes)
    {
        QFile x(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/") + QString::fromLatin1(fichero));
        if (!x.open(QIODevice::ReadOnly))
            return -1;
        TrabajoListado t;
        t.plantilla = FicheroListados::leer(x.readAll()).Listado;
        t.fuentes = &fuentes;
        return MotorListadosQt::preparar(t)->paginas();
    }

private slots:
    void init()
    {
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0)); });
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanacomis"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, TIPOARTICULOENVASE, GRUPOEMPRESAS) "
                             "VALUES (960, 'BAR30', 'Barril 30', 30, 'B', 1)"));
        for (int persona : {1, 2})
            admin(QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, TIPOARTICULO, TIPOCALCULO, DESDE, "
                                 "HASTA, VALORCOMISION, COMISION_ACTIVA, FECHAINICIOCOMISION, FECHAFINCOMISION) "
                                 "VALUES (%1, %2, 'B', 'P', 1, 9999999, 2, 1, '1/1/2026', '1/1/2500')").arg(persona * 10).arg(persona));
        admin(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, FECHA, ESTADO, GRUPOEMPRESAS, IDCONDUCTOR) "
                             "VALUES (700, 700, '3/2/2026 10:00', 2, 1, 1)"));
        admin(QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1) "
                             "VALUES (7000, 700, 960, 4, 4)"));
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, 2));
        QVERIFY(m_datos->AbrirBaseDeDatos());
    }
    void cleanup()
    {
        m_datos.reset();
        m_sesion.reset();
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QLatin1Char('\n'))));
    }

    void registradas()
    {
        RegistroVentanas::Limpiar();
        RegistrarFormComisionesComplejas();
        RegistrarFormListadoComisiones();
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::ComisionesComplejas));
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::LiquidacionComisiones));
    }

    // Jump 3 with person 2 lists only that person; "Todos" lists both; a
    // person without rules gives an empty list and the (empty) rules of
    // person 0.
    void saltoTres()
    {
        {
            TFormComisionesComplejas f(*m_datos, 2);
            QVERIFY(!f.chkTodos->isChecked());
            QCOMPARE(f.Datos().qListaComisionesComplejas.NumFilas(), 1);
            QCOMPARE(f.Datos().tComisionesComplejas.Valor(QStringLiteral("IDREPARTIDOR")).toInt(), 2);
            f.chkTodos->setChecked(true);
            QCOMPARE(f.Datos().qListaComisionesComplejas.NumFilas(), 2);
        }
        TFormComisionesComplejas f(*m_datos, 3);
        QVERIFY(f.Datos().qListaComisionesComplejas.Vacio());
        QVERIFY(f.Datos().tComisionesComplejas.Activo());
        QVERIFY(f.Datos().tComisionesComplejas.Vacio());
        QCOMPARE(f.Datos().AgenteComisiones(), 0);
    }

    // A rule being added holds the list ("Todos" is refused with the
    // two-line warning); a rule without a person is not confirmed.
    void guardaYSinRepartidor()
    {
        TFormComisionesComplejas f(*m_datos, 0);
        f.Anadir();
        QCOMPARE(f.Datos().tComisionesComplejas.Valor(QStringLiteral("IDREPARTIDOR")).toInt(), 1);
        f.chkTodos->setChecked(false);
        QCOMPARE(m_dlg->llamadas.last().texto, ConfirmarOCancelar + QStringLiteral("\r\n") + AntesDeCambiar);
        QVERIFY(f.chkTodos->isChecked());
        f.Datos().tComisionesComplejas.SetValor(QStringLiteral("IDREPARTIDOR"), 0);
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, f.Confirmar());
        QCOMPARE(m_dlg->llamadas.last().texto, FaltaRepartidor);
        QVERIFY(f.Datos().tComisionesComplejas.Editando());
        f.Cancelar();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS")).toInt(), 2);
    }

    // A double click on a consultation row: that person alone on "Ficha",
    // on that rule.
    void consultaAFicha()
    {
        TFormComisionesComplejas f(*m_datos, 0);
        f.AplicarConsulta();
        QCOMPARE(f.Datos().qAgentesComisionesComplejasListado.NumFilas(), 2);
        f.paginas->setCurrentIndex(1);
        f.IrAFicha(1);
        QCOMPARE(f.paginas->currentIndex(), 0);
        QVERIFY(!f.chkTodos->isChecked());
        QCOMPARE(f.Datos().qListaComisionesComplejas.NumFilas(), 1);
        QCOMPARE(f.Datos().tComisionesComplejas.Valor(QStringLiteral("IDCOMISIONESCOMPLEJAS")).toInt(), 20);
    }

    // "Listado" with no type-8870 template: the message, and no print.
    void listadoSinPlantilla()
    {
        admin(QStringLiteral("DELETE FROM LISTADOS WHERE TIPOLISTADO = 8870"));
        TFormComisionesComplejas f(*m_datos, 0);
        f.AplicarConsulta();
        f.Imprimir();
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesListados::kNoExistenListados);
    }

    // The settlement window prints a listing that worked and nothing after
    // an error; a moved column is in the layout when the window opens again.
    void liquidacionImpresionYDisposicion()
    {
        int impresiones = 0;
        QStringList orden;
        {
            TFormListadoComisiones f(*m_datos);
            f.AbrirImpresion = [&] { ++impresiones; };
            f.Anio->setValue(2026);
            QVERIFY(f.ObtenerListado());
            QCOMPARE(impresiones, 1);
            QCOMPARE(f.Paginas->currentIndex(), 1);
            QCOMPARE(f.Listado().qLiquidacionComisionesComplejasListado.NumFilas(), 1);
            // The groups over the figures, "Factor NO Ret." before "Factor Ret.".
            const QList<ColumnaRejilla> cols = f.Rejilla->Columnas();
            QCOMPARE(cols.at(18).titulo, QStringLiteral("Factor NO Ret."));
            QCOMPARE(cols.at(19).titulo, QStringLiteral("Factor Ret."));
            QCOMPARE(f.Cabecera->GrupoDe(9), GrupoComision);
            QCOMPARE(f.Cabecera->GrupoDe(16), GrupoTotalLitros);
            QCOMPARE(f.Cabecera->GrupoDe(20), GrupoFactor);
            QCOMPARE(f.Cabecera->GrupoDe(0), QString());
            f.Rejilla->horizontalHeader()->moveSection(1, 0);
            for (const ColumnaRejilla &c : f.Rejilla->Columnas())
                orden << c.campo;
            QCOMPARE(orden.first(), QStringLiteral("NOMBREAGENTE"));

            f.Repartidores.todos->setChecked(false);
            f.Repartidores.desde->setText(QStringLiteral("D0100"));
            f.Repartidores.hasta->setText(QStringLiteral("D0100"));
            QVERIFY(!f.ObtenerListado());
            QCOMPARE(impresiones, 1);
            QCOMPARE(m_dlg->llamadas.last().titulo, ErrorConsulta);
            f.Imprimir();
            QCOMPARE(impresiones, 1);
        }
        QVERIFY(QFile::exists(CarpetaModulo::RutaIni(FicheroRejilla)));
        TFormListadoComisiones f(*m_datos);
        f.AbrirImpresion = [] {};
        f.Anio->setValue(2026);
        QVERIFY(f.ObtenerListado());
        QStringList ahora;
        for (const ColumnaRejilla &c : f.Rejilla->Columnas())
            ahora << c.campo;
        QCOMPARE(ahora, orden);
    }

    // The shipped templates 8860 and 8870 run over what the windows give
    // them: every field they name is there.
    void plantillas()
    {
        TFormListadoComisiones l(*m_datos);
        l.AbrirImpresion = [] {};
        l.Anio->setValue(2026);
        QVERIFY(l.ObtenerListado());
        QCOMPARE(paginas("8860-liquidacion-comisiones.xml", DatosInformes().Fuentes), 1);

        TFormComisionesComplejas c(*m_datos, 0);
        c.AbrirImpresion = [] {};
        c.AplicarConsulta();
        c.Imprimir();
        QCOMPARE(DatosInformes().Fuentes.fuenteMaestra()->filas(), 2);
        QCOMPARE(paginas("8870-comisiones-complejas.xml", DatosInformes().Fuentes), 1);
    }
};

QTEST_MAIN(TstVentanaComisiones)
#include "tst_ventanacomisiones.moc"
