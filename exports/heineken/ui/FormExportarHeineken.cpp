/*
 * Builds the two Heineken export windows on a common base that supplies the series lookup, the
 * grids and the opening of their queries. Edits go straight into the current row of
 * tAlcoholOperadores, and both the previews and the requests read them back from there. The grids
 * are only a preview: EscribirFicheros builds a request and the writers query the database again.
 * Each window creates its grids with rejilla before it uses consulta with the same index.
 */
#include "exports/heineken/ui/FormExportarHeineken.h"
#include "db/ErroresBD.h"
#include "db/TnxConjuntoBD.h"
#include "db/TnxRxMemoryData.h"
#include "exports/heineken/DatosHeineken.h"
#include "exports/heineken/MensajesHeineken.h"
#include "exports/heineken/RegistroHeineken.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace M = MensajesHeineken;

// The code and name shown at first come from the table's lookup columns. Since only a change of
// "Hasta" moves the start date (17 May sets 1 May), the user can still pick another start
// afterwards.
TFormExportarHeinekenBase::TFormExportarHeinekenBase(TDatosOperadores &datos, int IdOperador, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador, padre)
{
    auto *fila = new QHBoxLayout;
    edSerie = new TnxDBEditLookup(this);
    edSerie->setSQL(DatosHeineken::SqlLookupSeries());
    edSerie->setFormatoCampos({QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")});
    edSerie->Caption_Ventana = M::EtiquetaSerie;
    edSerie->setText(datos.tAlcoholOperadores.Valor(QStringLiteral("CODIGOSERIEDOCLOOKUP")).toString());
    lbNombreSerie = new QLabel(datos.tAlcoholOperadores.Valor(QStringLiteral("NOMBRESERIEDOCLOOKUP")).toString(), this);
    fila->addWidget(new QLabel(M::EtiquetaSerie, this));
    fila->addWidget(edSerie);
    fila->addWidget(lbNombreSerie, 1);
    Contenido()->addLayout(fila);
    connect(edSerie, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        // Qt does not support exceptions that leave a slot, so the work runs inside Proteger.
        // Iniciar() comes before SetValor here and in the other handlers that change the row; keep
        // that order. Only the series id is stored, so the name label is refreshed by hand.
        Proteger([&] {
            Marco().Iniciar();
            Datos().tAlcoholOperadores.SetValor(QStringLiteral("ID_SERIEDOC_ALOP"), edSerie->Resultado().Valor(QStringLiteral("IDSERIESDOCUMENTOS")));
            lbNombreSerie->setText(edSerie->Resultado().Valor(QStringLiteral("NOMBRE")).toString());
        });
    });
    // Choosing "Hasta" starts the period on the first of its month.
    connect(deHasta, &QDateEdit::dateChanged, this, [this](const QDate &d) { deDesde->setDate(QDate(d.year(), d.month(), 1)); });
}

// Defined here, where TnxIBQuery is a complete type, as the unique_ptr elements need for deleting
// their queries.
TFormExportarHeinekenBase::~TFormExportarHeinekenBase() = default;

// Makes sure query i exists, adding empty ones up to that index, and puts a titled grid for it at
// the end of the window. The SQL is set later by the derived window.
TnxDBGrid *TFormExportarHeinekenBase::rejilla(int i, const QString &nombre, const QString &titulo)
{
    while (int(m_consultas.size()) <= i)
        m_consultas.push_back(std::make_unique<TnxIBQuery>(QString(), &Datos().Conexion()));
    auto *g = new TnxDBGrid(this);
    g->setObjectName(nombre);
    // The grid keeps a plain pointer. It stays valid when the vector grows, because the vector
    // moves the unique_ptr objects and not the queries they own.
    g->setDataSource(m_consultas.at(i).get());
    Contenido()->addWidget(new QLabel(titulo, this));
    Contenido()->addWidget(g, 1);
    return g;
}

// Fills the parameters for the queries of both windows: the sales ones end at :FINDIA, the last
// day at 00:00, and the on-behalf ones at the exclusive :FIN. The SQL must be set before the call,
// and :REGALOS is left to the caller. The series is read from the row each time, so a newly chosen
// one counts at the next opening.
void TFormExportarHeinekenBase::abrir(TnxIBQuery &q, const PeriodoExportacion &p, int IdFabricante)
{
    q.Cerrar();
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.setParametro(QStringLiteral("INICIO"), p.Inicio());
    q.setParametro(QStringLiteral("FIN"), p.FinExclusivo());
    q.setParametro(QStringLiteral("FINDIA"), QDateTime(p.Hasta, QTime(0, 0)));
    q.setParametro(QStringLiteral("SERIE"), Datos().tAlcoholOperadores.Valor(QStringLiteral("ID_SERIEDOC_ALOP")));
    q.Abrir();
}

TFormExportarHeineken::TFormExportarHeineken(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarHeinekenBase(datos, IdOperador::Heineken, padre)
{
    setWindowTitle(M::TituloVentas);
    cbDistinta = new QCheckBox(M::EtiquetaDistinta, this);
    // Set before toggled is connected below, so showing the stored value does not count as an edit
    // of the row.
    cbDistinta->setChecked(datos.tAlcoholOperadores.Valor(QStringLiteral("DISTINTO_ALOP")).toString().trimmed() == QLatin1String("1"));
    cbPromocionesARegalos = new QCheckBox(M::PromocionesARegalos, this);
    cbPromocionesARegalos->setToolTip(M::AyudaPromocionesARegalos);
    Contenido()->addWidget(cbDistinta);
    Contenido()->addWidget(cbPromocionesARegalos);
    rjVentas = rejilla(0, QStringLiteral("RejillaHeinekenVentas"), M::RejillaVentas);
    rjClientes = rejilla(1, QStringLiteral("RejillaHeinekenClientes"), M::RejillaClientes);
    connect(cbDistinta, &QCheckBox::toggled, this, [this](bool s) {
        Proteger([&] {
            Marco().Iniciar();
            // The preview looks at the check box but the export reads this column, so the handler
            // keeps the two in step. The values must stay "1" and "0", as PeticionVentas compares
            // with "1".
            Datos().tAlcoholOperadores.SetValor(QStringLiteral("DISTINTO_ALOP"), s ? QStringLiteral("1") : QStringLiteral("0"));
        });
    });
}

// "Distinta" changes the SQL text itself and not a parameter, so both statements are set again at
// each opening, before their parameters. The sales grid shows identical rows once and can
// therefore have fewer rows than the file.
void TFormExportarHeineken::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    const bool distinta = cbDistinta->isChecked();
    consulta(0).setSql(DatosHeineken::SqlVentasRejilla(distinta));
    consulta(0).setParametro(QStringLiteral("REGALOS"), cbPromocionesARegalos->isChecked() ? 1 : 0);
    consulta(1).setSql(DatosHeineken::SqlClientes(distinta));
    abrir(consulta(0), periodo, IdFabricante);
    abrir(consulta(1), periodo, IdFabricante);
}

ResultadoEscritura TFormExportarHeineken::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    // The gifts option is not stored in the row, so the check box is passed on as an argument.
    return FicherosHeineken::EscribirVentas(
        Datos().Conexion(), RegistroHeineken::PeticionVentas(Datos(), Marco().Periodo(), cbPromocionesARegalos->isChecked()), carpeta);
}

TFormExportarHeinekenAlbaranesTerceros::TFormExportarHeinekenAlbaranesTerceros(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarHeinekenBase(datos, IdOperador::HeinekenTerceros, padre)
{
    setWindowTitle(M::TituloTerceros);
    auto *grupo = new QGroupBox(M::GrupoConcesionario, this);
    auto *f = new QFormLayout(grupo);
    edSerieConcesionario = new QLineEdit(datos.tAlcoholOperadores.Valor(QStringLiteral("SERIE_CONCESIONARIO_HK_ALOP")).toString(), grupo);
    // Matches EscribirTerceros, which uses only the first two characters.
    edSerieConcesionario->setMaxLength(2);
    f->addRow(M::EtiquetaSerie, edSerieConcesionario);
    f->addRow(M::EtiquetaCodigo, new QLabel(datos.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString(), grupo));
    Contenido()->addWidget(grupo);
    rjAlbaranes = rejilla(0, QStringLiteral("RejillaHeinekenAlbat00"), QStringLiteral("ALBAT_00"));
    rjProductos = rejilla(1, QStringLiteral("RejillaHeinekenAlbat01"), QStringLiteral("ALBAT_01"));
    rjLineas = rejilla(2, QStringLiteral("RejillaHeinekenAlbat02"), QStringLiteral("ALBAT_02"));
    // These statements have no variants, so they are set once here and AbrirDatos only renews the
    // parameters. The indexes must agree with the rejilla calls above: 0 is ALBAT_00, 1 is
    // ALBAT_01 and 2 is ALBAT_02.
    consulta(0).setSql(DatosHeineken::SqlTercerosAlbaranes());
    consulta(1).setSql(DatosHeineken::SqlTercerosProductos());
    consulta(2).setSql(DatosHeineken::SqlTercerosLineas());
    // textEdited fires for the user's typing and not for setText, so filling the field from code
    // would not change the row.
    connect(edSerieConcesionario, &QLineEdit::textEdited, this, [this](const QString &t) {
        Proteger([&] {
            Marco().Iniciar();
            Datos().tAlcoholOperadores.SetValor(QStringLiteral("SERIE_CONCESIONARIO_HK_ALOP"), t);
        });
    });
}

void TFormExportarHeinekenAlbaranesTerceros::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    for (int i = 0; i < 3; ++i)
        abrir(consulta(i), periodo, IdFabricante);
}

ResultadoEscritura TFormExportarHeinekenAlbaranesTerceros::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    // Each call takes a new shipment number, so exporting the same period twice gives two
    // different ones; opening the preview takes none.
    return FicherosHeineken::EscribirTerceros(Datos().Conexion(),
                                              RegistroHeineken::PeticionAlbaranesTerceros(Datos(), IdOperador::HeinekenTerceros, Marco().Periodo()),
                                              carpeta);
}

// Registers the writers too, so a program with windows needs just this call. Each window lives on
// the stack while exec() runs and is destroyed, with its queries, when the user closes it.
void RegistrarVentanasHeineken()
{
    RegistrarExportacionesHeineken();
    RegistroOperadores::RegistrarVentana(IdOperador::Heineken, [](TDatosOperadores &d, int) {
        TFormExportarHeineken w(d);
        w.exec();
    });
    RegistroOperadores::RegistrarVentana(IdOperador::HeinekenTerceros, [](TDatosOperadores &d, int) {
        TFormExportarHeinekenAlbaranesTerceros w(d);
        w.exec();
    });
}
