// Complex commissions on the tiny stand-in: a new rule's defaults under a
// frozen clock and its refusal without a person; the consultation's texts,
// its typed codes as parameters and its title sort (the two computed
// columns included); the commissions of a settled load; the period
// settlement with the whole last day, its order, a failed preparation that
// leaves nothing to print, and two connections preparing at once.
#include "commissions/DatosComisiones.h"
#include "commissions/ListadoComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/report/FuenteDatosInforme.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace MensajesComisiones;
using Respuesta = ServicioDialogos::Respuesta;

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(12, 0));
constexpr int kUsuario = 2;
// The tiny stand-in's delivery persons: 1 D01 and 2 D02 drive, 3 Y03 helps.
constexpr int kConductor = 1, kConductor2 = 2, kAyudante = 3;
// Profiles of the seed: 1 "CS", 2 "CA", 3 "AY".
constexpr int kPerfilSolo = 1;

qint64 centimos(const QVariant &v)
{
    return qint64(std::llround(v.toDouble() * 100));
}

// One session of the module on the test database, with its data modules.
struct Sesion {
    std::unique_ptr<TDatosSesion> sesion = std::make_unique<TDatosSesion>();
    std::unique_ptr<TDatos> datos = std::make_unique<TDatos>(*sesion);
    std::unique_ptr<TDatosComisiones> com;
    std::unique_ptr<TListadoComisiones> lis;
    explicit Sesion(const QString &ruta)
    {
        datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(ruta, kUsuario));
        if (datos->AbrirBaseDeDatos()) {
            com = std::make_unique<TDatosComisiones>(*datos);
            lis = std::make_unique<TListadoComisiones>(*com);
        }
    }
    ~Sesion()
    {
        lis.reset();
        com.reset();
        datos.reset();
    }
};
}

class TstComisiones : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<Sesion> m_s;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<FbConexion> m_admin;

    TDatosComisiones &com() { return *m_s->com; }
    TListadoComisiones &lis() { return *m_s->lis; }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    void admin(const QString &sql, const QVariantList &valores = {})
    {
        FbSentencia s(*m_admin, sql);
        for (int i = 0; i < valores.size(); ++i)
            s.setParametro(i, valores.at(i));
        s.ejecutar();
        m_admin->commitRetaining();
    }
    int regla(int persona, const QVariant &perfil, const QVariant &articulo, const QString &calculo, double valor,
              int activa = 1, double desde = 1)
    {
        static int id = 500;
        admin(QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, IDPERFIL, TIPOARTICULO, TIPOCALCULO, "
                             "DESDE, HASTA, VALORCOMISION, COMISION_ACTIVA, FECHAINICIOCOMISION, FECHAFINCOMISION) "
                             "VALUES (?, ?, ?, ?, ?, ?, 9999999, ?, ?, ?, ?)"),
              {++id, persona, perfil, articulo, calculo, desde, valor, activa, QDateTime(QDate(2026, 1, 1), QTime(9, 0)),
               QDateTime(QDate(2534, 10, 19), QTime(12, 0))});
        return id;
    }
    // A settled load with a 30-litre barrel article (3 sold) and a unit
    // article of no container type (48 sold).
    void reparto(int id, const QDateTime &fecha, int conductor, const QVariant &ayudante, int ruta = 1)
    {
        admin(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, FECHA, ESTADO, GRUPOEMPRESAS, IDCONDUCTOR, "
                             "IDAYUDANTE_1, IDRUTA) VALUES (?, ?, ?, 2, 1, ?, ?, ?)"),
              {id, id, fecha, conductor, ayudante, ruta});
        admin(QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1) "
                             "VALUES (?, ?, 960, 3, 3)"),
              {id * 10, id});
        admin(QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1) "
                             "VALUES (?, ?, 961, 2, 48)"),
              {id * 10 + 1, id});
    }
    QStringList filas(const TnxConjuntoDatos &q, const QStringList &campos)
    {
        QStringList r;
        for (int f = 0; f < q.NumFilas(); ++f) {
            QStringList c;
            for (const QString &n : campos)
                c << q.TextoCampo(f, q.IndiceCampo(n));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("comisiones"));
        m_admin = std::make_unique<FbConexion>();
        m_admin->conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, TIPOARTICULOENVASE, GRUPOEMPRESAS) "
                             "VALUES (960, 'BAR30', 'Barril 30', 30, 'B', 1)"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, TIPOARTICULOENVASE, GRUPOEMPRESAS) "
                             "VALUES (961, 'UDS', 'Unidades', 0.33, NULL, 1)"));
        m_s = std::make_unique<Sesion>(m_ruta);
        QVERIFY(m_s->com);
    }
    void cleanup()
    {
        m_s.reset();
        m_admin.reset();
    }

    // "Añadir" for D01: barrel, litre percentage, 1..9.999.999, in force
    // from this very moment to the far future; the consultation shows the
    // texts and the dates as days.
    void reglaNuevaConsultada()
    {
        regla(kConductor, QVariant(), QStringLiteral("S"), QStringLiteral("I"), 0.1);
        com().AbrirQueryListaComisionesComplejas(0);
        com().AbrirComisionesComplejas(kConductor);
        TnxIBDataSet &t = com().tComisionesComplejas;
        t.Append();
        QCOMPARE(t.Valor(QStringLiteral("IDREPARTIDOR")).toInt(), kConductor);
        QCOMPARE(t.Valor(QStringLiteral("CODIGOAGENTE")).toString(), QStringLiteral("D01"));
        QCOMPARE(t.Valor(QStringLiteral("TIPOARTICULO")).toString(), QStringLiteral("B"));
        QCOMPARE(t.Valor(QStringLiteral("TIPOCALCULO")).toString(), QStringLiteral("P"));
        QCOMPARE(t.Valor(QStringLiteral("DESDE")).toDouble(), 1.0);
        QCOMPARE(t.Valor(QStringLiteral("HASTA")).toDouble(), 9999999.0);
        QCOMPARE(t.Valor(QStringLiteral("COMISION_ACTIVA")).toInt(), 1);
        QCOMPARE(t.Valor(QStringLiteral("FECHAINICIOCOMISION")).toDateTime(), kAhora);
        QCOMPARE(t.Valor(QStringLiteral("FECHAFINCOMISION")).toDateTime(), QDateTime(QDate(2534, 10, 19), QTime(12, 0)));
        t.SetValor(QStringLiteral("VALORCOMISION"), 2.0);
        t.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS WHERE IDREPARTIDOR = 1 AND TIPOARTICULO = 'B' "
                                      "AND FECHAINICIOCOMISION = '12/15/2026 12:00'")).toInt(), 1);

        com().AbrirConsultaComisiones({});
        const TnxConjuntoDatos &q = com().qAgentesComisionesComplejasListado;
        QCOMPARE(filas(q, {QStringLiteral("CODIGOAGENTE"), QStringLiteral("TIPODEARTICULO"), QStringLiteral("TIPODECALCULO"),
                           QStringLiteral("FECHAINICIOCOMISION"), QStringLiteral("FECHAFINCOMISION")}),
                 QStringList({QStringLiteral("D01|Barril|% Litros|15/12/2026|19/10/2534"),
                              QStringLiteral("D01|Retornable|€ Caja|01/01/2026|19/10/2534")}));
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A rule added while no person is listed has person 0 and no code: it
    // is refused with a message and nothing is written; with a person chosen
    // it is saved.
    void reglaSinRepartidorRechazada()
    {
        com().AbrirQueryListaComisionesComplejas(0);
        QVERIFY(com().qListaComisionesComplejas.Vacio());
        com().AbrirComisionesComplejas(0);
        TnxIBDataSet &t = com().tComisionesComplejas;
        t.Append();
        QCOMPARE(t.Valor(QStringLiteral("IDREPARTIDOR")).toInt(), 0);
        QCOMPARE(t.Valor(QStringLiteral("CODIGOAGENTE")).toString(), QString());
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, t.Post());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().texto, FaltaRepartidor);
        QVERIFY(t.Editando());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS")).toInt(), 0);

        QVERIFY(com().AsignarRepartidor(kAyudante, QStringLiteral("Y03"), QStringLiteral("Ayudante")));
        t.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS WHERE IDREPARTIDOR = 3")).toInt(), 1);
        // The rules shown are now the new rule's person's.
        QCOMPARE(com().AgenteComisiones(), kAyudante);
    }

    // The consultation's texts: a null type is "Normal", "V" "Varios", and
    // any calculation but "P" is "€ Caja", as its label.
    void textosConsulta()
    {
        regla(kConductor, QVariant(), QVariant(), QStringLiteral("X"), 1);
        regla(kConductor, QVariant(), QStringLiteral("V"), QStringLiteral("I"), 1);
        regla(kConductor, QVariant(), QStringLiteral("C"), QStringLiteral("P"), 1);
        com().AbrirConsultaComisiones({});
        QCOMPARE(filas(com().qAgentesComisionesComplejasListado, {QStringLiteral("TIPODEARTICULO"), QStringLiteral("TIPODECALCULO")}),
                 QStringList({QStringLiteral("Normal|€ Caja"), QStringLiteral("Varios|€ Caja"), QStringLiteral("Canon SGAE|% Litros")}));
        QCOMPARE(TDatosComisiones::EtiquetaTipoCalculo(QStringLiteral("X")), QStringLiteral("€ Caja"));
        QCOMPARE(TDatosComisiones::EtiquetaTipoCalculo(QStringLiteral("P")), QStringLiteral("% Litros"));
    }

    // Typed codes are values, never statement text; the ranges bound.
    void rangosConsulta()
    {
        regla(kConductor, kPerfilSolo, QStringLiteral("B"), QStringLiteral("P"), 1);
        regla(kConductor2, 2, QStringLiteral("B"), QStringLiteral("P"), 1);
        regla(kAyudante, 3, QStringLiteral("V"), QStringLiteral("I"), 1);
        FiltroConsultaComisiones f;
        f.TodosAgentes = false;
        f.AgenteDesde = QStringLiteral("D02");
        f.AgenteHasta = QStringLiteral("Y03");
        com().AbrirConsultaComisiones(f);
        QCOMPARE(filas(com().qAgentesComisionesComplejasListado, {QStringLiteral("CODIGOAGENTE")}),
                 QStringList({QStringLiteral("D02"), QStringLiteral("Y03")}));
        f.TodosAgentes = true;
        f.TodosPerfiles = false;
        f.PerfilDesde = QStringLiteral("CS");
        com().AbrirConsultaComisiones(f);
        QCOMPARE(filas(com().qAgentesComisionesComplejasListado, {QStringLiteral("CODIGOAGENTE")}), QStringList{QStringLiteral("D01")});
        f.PerfilDesde = QStringLiteral("' OR 1=1 --");
        com().AbrirConsultaComisiones(f);
        QVERIFY(com().qAgentesComisionesComplejasListado.Vacio());
        QVERIFY(!com().SqlConsulta().contains(QStringLiteral("OR 1=1")));
    }

    // A title click asks the direction: "Agente" answered No sorts by the
    // person's name descending; the two computed columns sort by their
    // text; Cancel changes nothing; a field outside the map asks nothing.
    void ordenConsulta()
    {
        regla(kConductor, QVariant(), QStringLiteral("S"), QStringLiteral("P"), 1);
        regla(kConductor2, QVariant(), QStringLiteral("B"), QStringLiteral("I"), 1);
        regla(kAyudante, QVariant(), QStringLiteral("N"), QStringLiteral("I"), 1);
        const QStringList nombres = [&] {
            QStringList r;
            for (int id : {1, 2, 3})
                r << fuera(QStringLiteral("SELECT NOMBRE FROM REPARTIDORES WHERE IDREPARTIDORES = %1").arg(id)).toString();
            std::sort(r.begin(), r.end(), std::greater<QString>());
            return r;
        }();
        com().AbrirConsultaComisiones({});
        const TnxConjuntoDatos &q = com().qAgentesComisionesComplejasListado;

        m_dlg->responderSiNoCancelar(Respuesta::No);
        QVERIFY(com().OrdenarConsulta(QStringLiteral("NOMBREAGENTE"), QStringLiteral("Agente")));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿ Desea Ordenar por el campo: Agente Ascendentemente ?\r\n"
                                                               "Si -> Ordena de menor a MAYOR\r\nNo -> Ordena de MAYOR a menor"));
        QVERIFY(com().SqlConsulta().endsWith(QStringLiteral("ORDER BY REPARTIDORES.NOMBRE DESC")));
        QCOMPARE(filas(q, {QStringLiteral("NOMBREAGENTE")}), nombres);

        const struct { const char *campo; Respuesta r; QStringList esperado; } casos[] = {
            {"TIPODEARTICULO", Respuesta::Si, {QStringLiteral("Barril"), QStringLiteral("No Retornable"), QStringLiteral("Retornable")}},
            {"TIPODECALCULO", Respuesta::No, {QStringLiteral("€ Caja"), QStringLiteral("€ Caja"), QStringLiteral("% Litros")}},
        };
        for (const auto &c : casos) {
            m_dlg->responderSiNoCancelar(c.r);
            QVERIFY(com().OrdenarConsulta(QString::fromLatin1(c.campo), QStringLiteral("Tipo de~Artículo")));
            QCOMPARE(filas(q, {QString::fromLatin1(c.campo)}), c.esperado);
        }
        const QString antes = com().SqlConsulta();
        m_dlg->responderSiNoCancelar(Respuesta::Cancelar);
        QVERIFY(!com().OrdenarConsulta(QStringLiteral("CODIGOAGENTE"), QStringLiteral("Cód. Agente")));
        QCOMPARE(com().SqlConsulta(), antes);
        const int preguntas = int(m_dlg->llamadas.size());
        QVERIFY(!com().OrdenarConsulta(QStringLiteral("DESDE; DROP TABLE X"), QStringLiteral("x")));
        QCOMPARE(int(m_dlg->llamadas.size()), preguntas);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // The goods settlement's calculation: driver and one assistant; a 2 %
    // keg-litre rule and a 0.10 € unit rule; a driver-alone rule and an
    // inactive one do not apply to this crew; compared in cents. An unknown
    // load is the caller's error.
    void calculoReparto()
    {
        regla(kConductor, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 2);
        regla(kAyudante, QVariant(), QStringLiteral("V"), QStringLiteral("I"), 0.10);
        regla(kConductor, kPerfilSolo, QStringLiteral("V"), QStringLiteral("I"), 1.0);
        regla(kAyudante, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 5, 0);
        reparto(700, QDateTime(QDate(2026, 1, 20), QTime(18, 0)), kConductor, kAyudante);
        com().CalcularComisionesComplejasReparto(700);
        FbSentencia q(*m_admin, QStringLiteral("SELECT COMISION_CONDUCTOR_LITROS, COMISION_CONDUCTOR_RET, COMISION_CONDUCTOR_NO_RET, "
                                               "COMISION_CONDUCTOR_UNIDADES, COMISION_AYUDANTE1_LITROS, COMISION_AYUDANTE1_RET, "
                                               "COMISION_AYUDANTE1_NO_RET, COMISION_AYUDANTE1_UNIDADES, COMISION_AYUDANTE2_UNIDADES "
                                               "FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = 700"));
        m_admin->commitRetaining();
        q.abrir();
        QVERIFY(q.siguiente());
        const qint64 esperado[] = {180, 0, 0, 0, 0, 0, 0, 480, 0};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(centimos(q.valor(i)), esperado[i]);
        q.cerrar();
        QVERIFY_THROWS_EXCEPTION(FbError, com().CalcularComisionesComplejasReparto(99999));
    }

    // "Especificar" 15/01-20/01 runs to 20/01 23:59:59 and counts a load
    // of 20/01 18:00; the procedure gets the days only. A null article type
    // lists as "Otros". Ending on 19/01 leaves it out.
    void periodoEspecificado()
    {
        regla(kConductor, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 2);
        regla(kAyudante, QVariant(), QVariant(), QStringLiteral("I"), 0.10);
        reparto(700, QDateTime(QDate(2026, 1, 20), QTime(18, 0)), kConductor, kAyudante);
        SeleccionListadoComisiones s;
        s.Anio = 2026;
        s.TipoPeriodo = Periodos::TipoPeriodo::Especificar;
        s.EspecificarDesde = QDate(2026, 1, 15);
        s.EspecificarHasta = QDate(2026, 1, 20);
        QCOMPARE(s.Periodo().Desde, QDateTime(QDate(2026, 1, 15), QTime(0, 0)));
        QCOMPARE(s.Periodo().Hasta, QDateTime(QDate(2026, 1, 20), QTime(23, 59, 59)));
        QVERIFY(lis().ObtenerListado(s));
        const TnxConjuntoDatos &q = lis().qLiquidacionComisionesComplejasListado;
        QCOMPARE(filas(q, {QStringLiteral("CODIGOAGENTE"), QStringLiteral("TIPODEARTICULO"), QStringLiteral("TIPODECALCULO"),
                           QStringLiteral("COMISION_LITROS"), QStringLiteral("TOTAL_LITROS_BARRIL"), QStringLiteral("VALORCOMISION_LITROS"),
                           QStringLiteral("COMISION_UNIDADES"), QStringLiteral("TOTAL_LITROS_UNIDADES"),
                           QStringLiteral("FECHAPERIODODESDE"), QStringLiteral("FECHAPERIODOHASTA")}),
                 QStringList({QStringLiteral("D01|Barril|% Litros|1,80|90,00|2,00|0,00|0,00|15/01/2026|20/01/2026"),
                              QStringLiteral("Y03|Otros|€ Caja|0,00|0,00|0,00|4,80|48,00|15/01/2026|20/01/2026")}));
        // What the procedure received: the last day without its time.
        QCOMPARE(q.Valor(0, q.IndiceCampo(QStringLiteral("FECHAPERIODOHASTA"))).toDateTime().time(), QTime(0, 0));
        s.EspecificarHasta = QDate(2026, 1, 19);
        QVERIFY(lis().ObtenerListado(s));
        QVERIFY(q.Vacio());
    }

    // All "Todos" and the whole year: four null codes, the group, the year's
    // days; "Nombre" orders by name then profile code; the print summary
    // carries the period to 31/12 23:59:59.
    void todoElAnioYOrden()
    {
        regla(kConductor, 2, QStringLiteral("B"), QStringLiteral("P"), 2);
        regla(kConductor2, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 1);
        regla(kConductor2, kPerfilSolo, QStringLiteral("V"), QStringLiteral("I"), 0.05);
        reparto(700, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), kConductor, kAyudante);
        reparto(701, QDateTime(QDate(2026, 12, 31), QTime(20, 0)), kConductor2, QVariant());
        reparto(702, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), kConductor2, QVariant());
        SeleccionListadoComisiones s;
        s.Anio = 2026;
        s.OrdenadoPor = 1;
        QVERIFY(lis().ObtenerListado(s));
        const TnxConjuntoDatos &q = lis().qLiquidacionComisionesComplejasListado;
        QStringList esperado;
        const QString n1 = fuera(QStringLiteral("SELECT NOMBRE FROM REPARTIDORES WHERE IDREPARTIDORES = 1")).toString();
        const QString n2 = fuera(QStringLiteral("SELECT NOMBRE FROM REPARTIDORES WHERE IDREPARTIDORES = 2")).toString();
        const QStringList d01 = {n1 + QStringLiteral("|CA|1,80")};
        // A rule without profile lists before the profiles (nulls first).
        const QStringList d02 = {n2 + QStringLiteral("||0,90"), n2 + QStringLiteral("|CS|0,00")};
        esperado = n1 < n2 ? d01 + d02 : d02 + d01;
        QCOMPARE(filas(q, {QStringLiteral("NOMBREAGENTE"), QStringLiteral("CODIGOPERFIL"), QStringLiteral("COMISION_LITROS")}), esperado);
        for (const char *c : {"CODIGOAGENTEDESDE", "CODIGOAGENTEHASTA", "CODIGORUTADESDE", "CODIGORUTAHASTA"})
            QVERIFY(q.EsNulo(0, q.IndiceCampo(QString::fromLatin1(c))));
        QCOMPARE(q.Valor(0, q.IndiceCampo(QStringLiteral("FECHAPERIODOHASTA"))).toDateTime(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));

        RegistroFuentes r;
        lis().PrepararFuentes(r);
        const FuenteDatosInforme *sel = r.fuente(QStringLiteral("RxDatosSeleccion"));
        QVERIFY(sel);
        QCOMPARE(sel->valor(0, sel->indiceCampo(QStringLiteral("FECHAHASTA"))).toDateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(sel->valor(0, sel->indiceCampo(QStringLiteral("ORDENADOPOR"))).toString(),
                 QStringLiteral("Ordenado Por: Nombre Repartidor, Cod Perfil"));
        QCOMPARE(r.fuenteMaestra()->filas(), 3);
    }

    // A failed preparation is told with the error on its own line and leaves
    // nothing listed: the rows of the listing before are gone.
    void errorDejaListadoVacio()
    {
        regla(kConductor, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 2);
        reparto(700, QDateTime(QDate(2026, 1, 20), QTime(18, 0)), kConductor, QVariant());
        SeleccionListadoComisiones s;
        s.Anio = 2026;
        QVERIFY(lis().ObtenerListado(s));
        QCOMPARE(lis().qLiquidacionComisionesComplejasListado.NumFilas(), 1);
        // A code longer than any person's code cannot reach the procedure.
        s.AgenteDesde = QStringLiteral("D0100");
        QVERIFY(!lis().ObtenerListado(s));
        QVERIFY(!lis().Listado());
        QVERIFY(!lis().qLiquidacionComisionesComplejasListado.Activo());
        QCOMPARE(m_dlg->llamadas.last().titulo, ErrorConsulta);
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(ErrorConsultaTexto + QStringLiteral("\r\n")));
        QVERIFY(m_dlg->llamadas.last().texto.size() > ErrorConsultaTexto.size() + 2);
    }

    // Two users preparing at once each read their own period.
    void dosConexionesALaVez()
    {
        regla(kConductor, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 2);
        regla(kConductor2, QVariant(), QStringLiteral("B"), QStringLiteral("P"), 1);
        reparto(700, QDateTime(QDate(2026, 1, 20), QTime(18, 0)), kConductor, QVariant());
        reparto(701, QDateTime(QDate(2026, 2, 10), QTime(9, 0)), kConductor2, QVariant());
        Sesion otra(m_ruta);
        QVERIFY(otra.lis);
        SeleccionListadoComisiones enero, febrero;
        enero.Anio = febrero.Anio = 2026;
        enero.TipoPeriodo = febrero.TipoPeriodo = Periodos::TipoPeriodo::Mes;
        enero.IndicePeriodo = 1;
        febrero.IndicePeriodo = 2;
        QVERIFY(lis().ObtenerListado(enero));
        QVERIFY(otra.lis->ObtenerListado(febrero));
        // Each one's working table, read again after the other prepared.
        lis().qLiquidacionComisionesComplejasListado.Reabrir();
        QCOMPARE(filas(lis().qLiquidacionComisionesComplejasListado, {QStringLiteral("CODIGOAGENTE")}), QStringList{QStringLiteral("D01")});
        QCOMPARE(filas(otra.lis->qLiquidacionComisionesComplejasListado, {QStringLiteral("CODIGOAGENTE")}),
                 QStringList{QStringLiteral("D02")});
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM TMPLIQUIDACIONCOMISIONESCOMP")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstComisiones)
#include "tst_comisiones.moc"
