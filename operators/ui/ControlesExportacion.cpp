/*
 * Builds the small controls that export windows share: a lookup field bound to the operator's
 * registry row, a grid over a data set, a captioned container and a label renamer. The widgets it
 * creates belong to Qt parents, so callers never delete them. The lookup field shows the row's
 * values when built and writes back to that row when the user confirms a choice.
 */
#include "operators/ui/ControlesExportacion.h"
#include "db/ErroresBD.h"
#include "operators/DatosOperadores.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TnxDBEditLookup *AnadirLookupRegistro(QWidget *padre, QFormLayout *form, TDatosOperadores &datos,
                                      const CampoLookupRegistro &c, QLabel **nombre)
{
    auto *e = new TnxDBEditLookup(padre);
    e->setSQL(c.Sql);
    e->setFormatoCampos(c.Formato);
    e->Caption_Ventana = c.Etiqueta;
    auto *l = new QLabel(padre);
    auto *fila = new QHBoxLayout;
    fila->addWidget(e);
    fila->addWidget(l, 1);
    form->addRow(c.Etiqueta, fila);
    TnxIBDataSet &t = datos.tAlcoholOperadores;
    e->setText(t.Valor(c.CampoCodigo).toString());
    l->setText(t.Valor(c.CampoNombre).toString());
    // The lambda outlives this call: it holds its own copy of the field description but only a
    // reference to the registry set, so `datos` must outlive the window.
    QObject::connect(e, &TnxDBEditLookup::OnConfirmarCambios, padre, [e, l, &t, c] {
        Proteger([&] {
            TnxRxMemoryData &r = e->Resultado();
            // Values can be set only on a row in edit mode; a row already being edited keeps its
            // pending changes.
            if (!t.Editando())
                t.Edit();
            t.SetValor(c.CampoId, r.Valor(c.IdResultado));
            t.SetValor(c.CampoCodigo, r.Valor(QStringLiteral("CODIGO")));
            t.SetValor(c.CampoNombre, r.Valor(QStringLiteral("NOMBRE")));
            l->setText(r.Valor(QStringLiteral("NOMBRE")).toString());
        });
    });
    if (nombre)
        *nombre = l;
    return e;
}

void CambiarEtiqueta(QWidget *ventana, const QString &actual, const QString &nueva)
{
    // Searches nested widgets too and renames every label whose text matches exactly.
    for (QLabel *l : ventana->findChildren<QLabel *>())
        if (l->text() == actual)
            l->setText(nueva);
}

TnxDBGrid *RejillaExportacion(QWidget *padre, const QString &nombre, TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &columnas)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    g->setDataSource(datos);
    if (!columnas.isEmpty())
        g->setColumnas(columnas);
    return g;
}

QWidget *ConTitulo(QWidget *padre, const QString &titulo, QWidget *contenido)
{
    auto *w = new QWidget(padre);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(titulo, w));
    // The layout reparents the content to the new widget, which then owns it.
    l->addWidget(contenido, 1);
    return w;
}
