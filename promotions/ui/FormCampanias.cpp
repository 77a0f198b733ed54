/*
 * Edits the campaign records through one dataset, tCampanias, which belongs to the promotions data
 * and not to this window. The grid and the field binder m_enlace both work on it, so the buttons
 * act on its current row and need no copy of the record here. Anadir and Editar open an edit that
 * Confirmar posts or Cancelar drops. RegenerarEstadisticas has the totals recomputed for the
 * current row and then goes through Actualizar, which reopens the dataset and returns to the same
 * campaign.
 */
#include "promotions/ui/FormCampanias.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace MensajesPromociones;

// Builds the grid, the bound fields and the buttons first, and only then opens the data and shows
// it.
TFormCampanias::TFormCampanias(TMantenimientoPromociones &man, QWidget *padre) : QDialog(padre), m_man(man)
{
    setWindowTitle(TituloCampanias);
    resize(900, 560);
    TnxIBDataSet &t = m_man.Promociones().tCampanias;
    auto *principal = new QVBoxLayout(this);
    auto *cuerpo = new QHBoxLayout;
    principal->addLayout(cuerpo, 1);

    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaCampanias"));
    rejilla->setDataSource(&t);
    rejilla->setColumnas({{QStringLiteral("CODIGO"), 70, QStringLiteral("Cód. ~Campaña")},
                          {QStringLiteral("NOMBRE"), 240, QStringLiteral("Campaña")},
                          {QStringLiteral("TERMINADA_SN"), 70, QStringLiteral("Terminada")}});
    // The grid serves to choose a row; values are changed in the fields beside it.
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cuerpo->addWidget(rejilla, 2);

    auto *derecha = new QVBoxLayout;
    auto *ficha = new QFormLayout;
    // Each field is tied to its column by name. The totals group further down receives the same
    // binder, so one call to mostrar() covers the fields and the totals.
    m_enlace = new EnlaceCampos(t, this);
    edCodigo = new QLineEdit(this);
    edCodigo->setMaxLength(4);
    auto *edNombre = new QLineEdit(this);
    edNombre->setMaxLength(50);
    auto *edObservaciones = new QPlainTextEdit(this);
    auto *chkTerminada = new QCheckBox(QStringLiteral("Campaña TERMINADA"), this);
    m_enlace->texto(edCodigo, QStringLiteral("CODIGO"));
    m_enlace->texto(edNombre, QStringLiteral("NOMBRE"));
    m_enlace->notas(edObservaciones, QStringLiteral("OBSERVACIONES"));
    m_enlace->casilla(chkTerminada, QStringLiteral("TERMINADA_SN"));
    ficha->addRow(QStringLiteral("Código"), edCodigo);
    ficha->addRow(QStringLiteral("Nombre"), edNombre);
    ficha->addRow(QStringLiteral("Observaciones"), edObservaciones);
    ficha->addRow(chkTerminada);
    derecha->addLayout(ficha);
    derecha->addWidget(GrupoTotales(QStringLiteral("  Resúmen de la Campaña  "), *m_enlace, this));
    auto *regenerar = new QPushButton(QStringLiteral("Regenerar Estadísticas"), this);
    derecha->addWidget(regenerar);
    connect(regenerar, &QPushButton::clicked, this, [this] { Proteger([&] { RegenerarEstadisticas(); }); });
    cuerpo->addLayout(derecha, 3);

    principal->addLayout(BarraNavegador(this, {{QStringLiteral("Añadir"), [this] { Anadir(); }},
                                               {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                               {QStringLiteral("Editar"), [this] { Editar(); }},
                                               {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                               {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                               {QStringLiteral("Actualizar"), [this] { Actualizar(); }},
                                               {QStringLiteral("Ayuda"), [this] { ayuda(); }},
                                               {QStringLiteral("Cerrar"), [this] { reject(); }}}));
    ControlesEntrada::Preparar(this);
    // A dataset that is already open is left as it is, with its current row. mostrar() is called
    // in either case, so the fields are filled even when nothing had to be opened.
    if (!t.Activo())
        Proteger([&] { m_man.Promociones().AbrirCampanias(); });
    m_enlace->mostrar();
}

void TFormCampanias::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormCampanias::ayuda()
{
    TFormAyudaRapida a(this);
    a.AnadirTitulo(TituloAyudaCampanias);
    a.exec();
}

// The new row stays pending until Confirmar posts it or Cancelar drops it. The focus goes to the
// code, the first field to fill in.
void TFormCampanias::Anadir()
{
    m_man.Promociones().tCampanias.Append();
    edCodigo->setFocus();
}

// The empty test comes first, so with no campaigns the question isn't even asked. A deletion needs
// a yes.
void TFormCampanias::Borrar()
{
    TnxIBDataSet &t = m_man.Promociones().tCampanias;
    if (!t.Vacio() && PreguntaSiNo(TituloCampanias, QStringLiteral("¿Borrar la campaña actual?")))
        t.Delete();
}

void TFormCampanias::Editar()
{
    if (!m_man.Promociones().tCampanias.Vacio())
        m_man.Promociones().tCampanias.Edit();
}

// Does nothing unless an edit is open, so pressing the button twice posts once.
void TFormCampanias::Confirmar()
{
    if (m_man.Promociones().tCampanias.Editando())
        m_man.Promociones().tCampanias.Post();
}

// The fields are redrawn even when no edit was open, so what they show comes from the dataset
// again.
void TFormCampanias::Cancelar()
{
    if (m_man.Promociones().tCampanias.Editando())
        m_man.Promociones().tCampanias.Cancel();
    m_enlace->mostrar();
}

// Reopening the dataset may move the current row, so the campaign's id is noted before and
// searched for after. With no current row the id is an invalid QVariant and the search is skipped.
// The id is used rather than the row number because rows may have been added or removed in
// between: a campaign at row 5 can come back at row 6.
void TFormCampanias::Actualizar()
{
    TnxIBDataSet &t = m_man.Promociones().tCampanias;
    const QVariant id = t.FilaActual() >= 0 ? t.Valor(QStringLiteral("IDCAMPANIAS")) : QVariant();
    m_man.Promociones().AbrirCampanias();
    if (id.isValid())
        t.Localizar(QStringLiteral("IDCAMPANIAS"), id);
}

// Needs an open dataset, a current row and no edit in progress; otherwise it returns without a
// word. The edit matters because Actualizar reopens the dataset, and a half-typed record would be
// caught in the middle.
void TFormCampanias::RegenerarEstadisticas()
{
    TnxIBDataSet &t = m_man.Promociones().tCampanias;
    if (!t.Activo() || t.FilaActual() < 0 || t.Editando())
        return;
    m_man.RegenerarCampania(t.Valor(QStringLiteral("IDCAMPANIAS")).toInt());
    // The totals on screen are the ones just computed.
    Actualizar();
}
