#pragma once
// A from/to range of lookups with its all-values box, as every selection
// page has them: the box ticked at start disables and empties both lookups,
// and typing or choosing the "from" code copies it into "to".
//
//   CajaRango r = CrearCajaRango(this, "Rutas", "  Desde  ", "  Hasta  ",
//                                [](TnxDBEditLookup &e) { ConfigurarLookup(e, TablaLookup::Rutas); });
//   layout->addWidget(r.caja);
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QWidget;
class TnxDBEditLookup;

struct CajaRango {
    QGroupBox *caja = nullptr;
    QCheckBox *todos = nullptr;
    TnxDBEditLookup *desde = nullptr, *hasta = nullptr;
};

CajaRango CrearCajaRango(QWidget *padre, const QString &titulo, const QString &etiquetaDesde, const QString &etiquetaHasta,
                         const std::function<void(TnxDBEditLookup &)> &configurar,
                         const QString &textoTodos = QStringLiteral("Todos"));
