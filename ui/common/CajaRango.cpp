/*
 * Builds a box with an all-values check and two lookups, and ties them together. The caller's
 * function configures both lookups alike before they are linked; EnlazarTodos then lets the check
 * disable them, and EnlazarDesdeHasta copies "from" into "to".
 */
#include "ui/common/CajaRango.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>

CajaRango CrearCajaRango(QWidget *padre, const QString &titulo, const QString &etiquetaDesde, const QString &etiquetaHasta,
                         const std::function<void(TnxDBEditLookup &)> &configurar, const QString &textoTodos)
{
    CajaRango r;
    r.caja = new QGroupBox(titulo, padre);
    auto *f = new QFormLayout(r.caja);
    r.todos = new QCheckBox(textoTodos, r.caja);
    r.todos->setChecked(true);
    r.desde = new TnxDBEditLookup(r.caja);
    r.hasta = new TnxDBEditLookup(r.caja);
    if (configurar) {
        configurar(*r.desde);
        configurar(*r.hasta);
    }
    f->addRow(r.todos);
    f->addRow(etiquetaDesde, r.desde);
    f->addRow(etiquetaHasta, r.hasta);
    // Applies the ticked state at once, so the lookups leave here disabled and empty.
    EnlazarTodos(r.todos, {r.desde, r.hasta});
    ControlesEntrada::EnlazarDesdeHasta(r.desde, r.hasta);
    return r;
}
