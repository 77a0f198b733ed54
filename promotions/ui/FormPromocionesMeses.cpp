/*
 * Builds a dialog over one dataset, tPromocionesImporteMensual, shown as a read-only grid and as a
 * form whose widgets EnlaceCampos ties to fields by name. The buttons call the dataset's own moves
 * or the methods below, which test its state (open, empty, in edit) before acting. The form
 * follows the current row because filaActualCambiada calls m_enlace->mostrar(), and most of the
 * methods call it again after changing data. The dataset belongs to TDatosPromociones, so its
 * position and any edit in progress are shared with whoever else uses that object. The id chosen
 * is left in m_elegido before the dialog is accepted.
 */
#include "promotions/ui/FormPromocionesMeses.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "db/ErroresBD.h"
#include "db/TnxIBDataSet.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MensajesPromociones;

namespace {
// These are field names as well as captions: the entry itself is the month's on/off field, and
// "VENTAS_" plus the entry is its amount field. They must match the dataset's columns, and
// position m must be the same month in kNombresMes.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
const char *const kNombresMes[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                   "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
}

TFormPromocionesMeses::TFormPromocionesMeses(TDatosPromociones &datos, QWidget *padre) : QDialog(padre), m_datos(datos)
{
    setWindowTitle(TituloPromocionesMeses);
    resize(1100, 600);
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    m_datos.AbrirPromocionesImporteMensual(0);
    auto *v = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    v->addWidget(paginas, 1);

    // ---- "Lista": code, name, then "Activo" and "Ventas" under each month
    rejilla = new TnxDBGrid(paginas);
    rejilla->setObjectName(QStringLiteral("RejillaPromocionesMeses"));
    rejilla->setDataSource(&t);
    QList<ColumnaRejilla> columnas = {{QStringLiteral("CODIGO"), 60, QStringLiteral("Código")},
                                      {QStringLiteral("NOMBRE"), 180, QStringLiteral("Nombre")}};
    // Two columns for every month after the two fixed ones, 26 in all. For m = 0 they are ENERO,
    // titled "Enero~Activo", and VENTAS_ENERO, titled "Enero~Ventas".
    for (int m = 0; m < 12; ++m) {
        const QString mes = QString::fromLatin1(kNombresMes[m]);
        columnas.append({QString::fromLatin1(kMeses[m]), 45, mes + QStringLiteral("~Activo")});
        columnas.append({QStringLiteral("VENTAS_") + QLatin1String(kMeses[m]), 70, mes + QStringLiteral("~Ventas")});
    }
    rejilla->setColumnas(columnas);
    // The grid takes no typing, so changes are made on the "Ficha" tab.
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paginas->addTab(rejilla, QStringLiteral("Lista"));

    // ---- "Ficha"
    auto *ficha = new QWidget(paginas);
    auto *vf = new QVBoxLayout(ficha);
    m_enlace = new EnlaceCampos(t, this);
    auto *f = new QFormLayout;
    auto *codigo = new QLineEdit(ficha), *nombre = new QLineEdit(ficha);
    codigo->setMaxLength(4);
    nombre->setMaxLength(35);
    m_enlace->texto(codigo, QStringLiteral("CODIGO"));
    m_enlace->texto(nombre, QStringLiteral("NOMBRE"));
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Nombre"), nombre);
    vf->addLayout(f);
    auto *filaGrupos = new QHBoxLayout;
    auto *gMeses = new QGroupBox(QStringLiteral("Meses Oferta"), ficha);
    auto *gImportes = new QGroupBox(QStringLiteral("Importe para Aplicar Oferta"), ficha);
    auto *lMeses = new QGridLayout(gMeses);
    auto *lImportes = new QFormLayout(gImportes);
    for (int m = 0; m < 12; ++m) {
        const QString campo = QString::fromLatin1(kMeses[m]);
        auto *c = new QCheckBox(QStringLiteral("  ") + campo, gMeses);
        m_enlace->casilla(c, campo);
        // Two columns of six, filled downwards: m = 0 to 5 go in column 0 and 6 to 11 in column 1.
        // August, m = 7, lands in row 1, column 1.
        lMeses->addWidget(c, m % 6, m / 6);
        auto *importe = new QLineEdit(gImportes);
        m_enlace->numero(importe, QStringLiteral("VENTAS_") + campo);
        lImportes->addRow(QString::fromLatin1(kNombresMes[m]), importe);
    }
    filaGrupos->addWidget(gMeses);
    filaGrupos->addWidget(gImportes);
    vf->addLayout(filaGrupos);
    vf->addStretch(1);
    paginas->addTab(ficha, QStringLiteral("Ficha"));

    // The lambdas capture only this and reach the dataset through m_datos, since t is a local name
    // of the constructor. "Cerrar" goes through reject(), which leaves m_elegido as it was, 0
    // unless a calendar was chosen.
    v->addLayout(BarraNavegador(this, {{QStringLiteral("|<"), [this] { m_datos.tPromocionesImporteMensual.Primero(); }},
                                       {QStringLiteral("<"), [this] { m_datos.tPromocionesImporteMensual.Anterior(); }},
                                       {QStringLiteral(">"), [this] { m_datos.tPromocionesImporteMensual.Siguiente(); }},
                                       {QStringLiteral(">|"), [this] { m_datos.tPromocionesImporteMensual.Ultimo(); }},
                                       {QStringLiteral("Añadir"), [this] { Anadir(); }},
                                       {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                       {QStringLiteral("Editar"), [this] { Editar(); }},
                                       {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                       {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                       {QStringLiteral("Actualizar"), [this] { Actualizar(); }},
                                       {QStringLiteral("Seleccionar Promoción y Cerrar"), [this] { SeleccionarYCerrar(); }},
                                       {QStringLiteral("Cerrar"), [this] { reject(); }}}));
    // With this as context the connection ends with the dialog, while the dataset lives on in
    // m_datos.
    connect(&t, &TnxConjuntoDatos::filaActualCambiada, this, [this](int) { m_enlace->mostrar(); });
    ControlesEntrada::Preparar(this);
    // The dataset was opened before the connection was made, so the first row has to be shown by
    // hand.
    m_enlace->mostrar();
}

// A pending edit is posted before the new row is appended, so what was typed is kept; if Post()
// throws, no row is added. Page 1 is "Ficha", the one where the new row can be filled in.
void TFormPromocionesMeses::Anadir()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Editando())
        t.Post();
    t.Append();
    paginas->setCurrentIndex(1);
    m_enlace->mostrar();
}

// Does nothing when the dataset is closed, empty or in edit: an edit in progress has to be
// confirmed or cancelled before its row can be deleted.
void TFormPromocionesMeses::Borrar()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Activo() && !t.Vacio() && !t.Editando())
        t.Delete();
    m_enlace->mostrar();
}

void TFormPromocionesMeses::Editar()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Activo() && !t.Vacio() && !t.Editando())
        t.Edit();
}

void TFormPromocionesMeses::Confirmar()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Editando())
        t.Post();
    m_enlace->mostrar();
}

// After Cancel() the widgets still hold what was typed, so mostrar() puts the row's values back in
// them.
void TFormPromocionesMeses::Cancelar()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Editando())
        t.Cancel();
    m_enlace->mostrar();
}

// Discards an edit in progress before reopening, and opens with the same argument as the
// constructor, so both load the calendars in the same way.
void TFormPromocionesMeses::Actualizar()
{
    Cancelar();
    m_datos.AbrirPromocionesImporteMensual(0);
    m_enlace->mostrar();
}

// Posts first, so that a calendar just added is stored before its id is read and handed to the
// caller.
void TFormPromocionesMeses::SeleccionarYCerrar()
{
    TnxIBDataSet &t = m_datos.tPromocionesImporteMensual;
    if (t.Editando())
        t.Post();
    // Ends as 0, the value for "none", when the dataset is closed, when it has no current row, or
    // when the id is null, as a null QVariant converts to 0.
    m_elegido = t.Activo() && t.FilaActual() >= 0 ? t.Valor(QStringLiteral("IDPROMOCIONES_MESES")).toInt() : 0;
    accept();
}
