#pragma once
// The columns of the settlement's note grids: the same note row in the
// pending list, the to-collect list (with the bank receiving it) and the
// "Añadir Albaranes" list; and the read-only choice grid of the settlement
// and load lists.
#include "ui/common/TnxDBGrid.h"

#include <QAbstractButton>
#include <QShortcut>
#include <functional>

namespace ColumnasLiquidacion {
inline QList<ColumnaRejilla> Albaranes(bool conBanco)
{
    QList<ColumnaRejilla> c = {{QStringLiteral("Seleccionar"), 40, QStringLiteral("Sel.")},
                               {QStringLiteral("Serie"), 45, QStringLiteral("Serie")},
                               {QStringLiteral("Numero"), 70, QStringLiteral("Número")},
                               {QStringLiteral("FechaAlbaran"), 85, QStringLiteral("Fecha")},
                               {QStringLiteral("CodCliente"), 65, QStringLiteral("Cliente")},
                               {QStringLiteral("NombreCliente"), 200, QStringLiteral("Nombre Cliente")},
                               {QStringLiteral("ImporteAlbaran"), 85, QStringLiteral("Importe")},
                               {QStringLiteral("Cobrado"), 85, QStringLiteral("Cobrado")},
                               {QStringLiteral("Pendiente"), 85, QStringLiteral("Pendiente")},
                               {QStringLiteral("ACobrar"), 85, QStringLiteral("A COBRAR")},
                               {QStringLiteral("FacturadoSN"), 40, QStringLiteral("Fact.")},
                               {QStringLiteral("FacturaNumero"), 90, QStringLiteral("Factura")}};
    if (conBanco) {
        c << ColumnaRejilla{QStringLiteral("CodigoBanco"), 55, QStringLiteral("Banco")}
          << ColumnaRejilla{QStringLiteral("NombreBanco"), 140, QStringLiteral("Nombre Banco")};
    }
    c << ColumnaRejilla{QStringLiteral("CodigoFormaPago"), 55, QStringLiteral("F. Pago")}
      << ColumnaRejilla{QStringLiteral("NombreFormaPago"), 140, QStringLiteral("Forma de Pago")}
      << ColumnaRejilla{QStringLiteral("Referencia"), 120, QStringLiteral("Referencia")};
    return c;
}

// A grid that only shows its rows, one chosen by a double click or Enter.
inline TnxDBGrid *RejillaEleccion(QWidget *padre, const QString &nombre, TnxConjuntoDatos &datos,
                                  const QList<ColumnaRejilla> &columnas, const std::function<void()> &elegir)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    g->setColumnas(columnas);
    g->setDataSource(&datos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->EnterToTab = false;
    QObject::connect(g, &QTableView::doubleClicked, padre, [elegir] { elegir(); });
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), g, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, padre, [elegir] { elegir(); });
    return g;
}
}
