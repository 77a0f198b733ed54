/*
 * Builds controls and layouts for the promotion windows and configures their lookups with SQL,
 * columns and title. The functions that receive an EnlaceCampos bind the new controls to dataset
 * fields, so their contents arrive when that link shows a row. Widgets are created as children of
 * the given parent, while the returned layouts have no parent until the caller adds them to its
 * own. Nothing is kept between calls.
 */
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/AltaPromocionesAbiertas.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace MensajesPromociones;

QGroupBox *GrupoTotales(const QString &titulo, EnlaceCampos &enlace, QWidget *padre)
{
    auto *g = new QGroupBox(titulo, padre);
    auto *f = new QFormLayout(g);
    // Each pair is the caption and the dataset field. The field name also becomes the label's
    // object name, so renaming a field here changes the name by which the label can be found.
    const QList<QPair<QString, QString>> totales = {{QStringLiteral("Total Ventas"), QStringLiteral("TOTAL_VENTAS")},
                                                    {QStringLiteral("Total Costes"), QStringLiteral("TOTAL_COSTES")},
                                                    {QStringLiteral("Total Rappels"), QStringLiteral("TOTAL_RAPPELS")},
                                                    {QStringLiteral("Total Comisiones"), QStringLiteral("TOTAL_COMISIONES")},
                                                    {QStringLiteral("Total Art. Promocionados"), QStringLiteral("TOTAL_ART_PROM")},
                                                    {QStringLiteral("Total Art. Regalados"), QStringLiteral("TOTAL_ART_REG")}};
    for (const auto &t : totales) {
        auto *l = new QLabel(g);
        l->setObjectName(t.second);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
        enlace.etiqueta(l, t.second);
        f->addRow(t.first, l);
    }
    return g;
}

QHBoxLayout *BarraNavegador(QWidget *padre, const QList<QPair<QString, std::function<void()>>> &botones)
{
    auto *nav = new QHBoxLayout;
    for (const auto &b : botones) {
        auto *p = new QPushButton(b.first, padre);
        // The object name comes from the caption without spaces and ampersands: "C&onfirmar
        // Cambios" gives "BotonConfirmarCambios". A new caption therefore means a new object name.
        // The caption is copied first because remove changes the string in place.
        p->setObjectName(QStringLiteral("Boton") + QString(b.first).remove(QLatin1Char(' ')).remove(QLatin1Char('&')));
        // The action is copied into the handler, since the list of buttons may be gone by the time
        // of the click.
        const auto f = b.second;
        QObject::connect(p, &QPushButton::clicked, padre, [f] { Proteger(f); });
        nav->addWidget(p);
    }
    return nav;
}

QDateEdit *CampoFecha(QWidget *padre)
{
    auto *d = new QDateEdit(padre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    // The minimum date keeps Qt's default, and EnlaceCampos::fecha relies on it to show a field
    // without a date.
    d->setMaximumDate(QDate(9999, 12, 31));
    return d;
}

QHBoxLayout *FilaFechasPromocion(EnlaceCampos &enlace, QWidget *padre)
{
    // The starting "Desde" is not part of this row; the caller supplies it as the label of the
    // form row.
    auto *desde = CampoFecha(padre), *hasta = CampoFecha(padre);
    enlace.fecha(desde, QStringLiteral("FECHA_INICIO"));
    enlace.fecha(hasta, QStringLiteral("FECHA_FIN"));
    auto *fila = new QHBoxLayout;
    fila->addWidget(desde);
    fila->addWidget(new QLabel(QStringLiteral("Hasta"), padre));
    fila->addWidget(hasta);
    fila->addStretch(1);
    return fila;
}

QHBoxLayout *FilaParticipacion(EnlaceCampos &enlace, QWidget *padre, const QString &titulo)
{
    auto *fab = new QLineEdit(padre), *dis = new QLineEdit(padre);
    enlace.numero(fab, QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE"));
    enlace.numero(dis, QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB"));
    auto *ayuda = new QToolButton(padre);
    ayuda->setText(QStringLiteral("?"));
    // The title is captured by value because the click comes after this function has returned.
    QObject::connect(ayuda, &QToolButton::clicked, padre, [titulo] { CajaInformacion(titulo, AyudaParticipaPromocion); });
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("% Participa Fabricante"), padre));
    fila->addWidget(fab);
    fila->addWidget(new QLabel(QStringLiteral("% Participa Distribuidor"), padre));
    fila->addWidget(dis);
    fila->addWidget(ayuda);
    return fila;
}

void ConfigurarLookupPromociones(TnxDBEditLookup &e, LookupPromociones l)
{
    // There is no default branch, so a new LookupPromociones value needs its own case; without one
    // the lookup would be left as it was. The fields named in each format must be among those its
    // SQL returns.
    switch (l) {
    case LookupPromociones::Campanias:
        e.setSQL(TMantenimientoPromociones::SqlLookupCampanias());
        e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Campaña")});
        e.Caption_Ventana = QStringLiteral("Campañas");
        break;
    case LookupPromociones::Articulos:
        e.setSQL(TMantenimientoPromociones::SqlLookupArticulos());
        // Only the columns to show are listed here. The new promotion window also reads
        // IDCARACTERISTICASARTICULO from the result, so the SQL has to keep returning it.
        e.setFormatoCampos({QStringLiteral("CODIGOARTICULO@10@Código"), QStringLiteral("NOMBREARTICULO@35@Nombre"),
                            QStringLiteral("CODIGOEAN@14@EAN"), QStringLiteral("REFERENCIAPROVEEDOR@12@Ref. Proveedor")});
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        e.Caption_Ventana = QStringLiteral("Artículos");
        break;
    case LookupPromociones::GruposPromocion:
        e.setSQL(TMantenimientoPromociones::SqlLookupGruposPromocion());
        e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Grupo Promoción")});
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        e.Caption_Ventana = QStringLiteral("Grupos de Promoción");
        break;
    case LookupPromociones::Tarifas:
        e.setSQL(TMantenimientoPromociones::SqlLookupTarifas());
        e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Tarifa")});
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        e.Caption_Ventana = QStringLiteral("Tarifas");
        break;
    // These four kinds share columns and search option and differ only in SQL and title, which
    // lets one control be switched from one kind to another, as the bulk selection does.
    case LookupPromociones::Familias:
    case LookupPromociones::Fabricantes:
    case LookupPromociones::Gamas:
    case LookupPromociones::Marcas: {
        using M = TAltaPromocionesAbiertas::Masiva;
        // The case labels admit four values, so the last branch can only be Marcas. For example,
        // Gamas fails the first two tests and gives M::Gama here and the title "Gamas" below.
        const M m = l == LookupPromociones::Familias ? M::Familia
            : l == LookupPromociones::Fabricantes    ? M::Fabricante
            : l == LookupPromociones::Gamas          ? M::Gama
                                                     : M::Marca;
        const QString titulo = l == LookupPromociones::Familias ? QStringLiteral("Familias")
            : l == LookupPromociones::Fabricantes               ? QStringLiteral("Fabricantes")
            : l == LookupPromociones::Gamas                     ? QStringLiteral("Gamas")
                                                                : QStringLiteral("Marcas");
        e.setSQL(TAltaPromocionesAbiertas::SqlLookupMasiva(m));
        e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre")});
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        e.Caption_Ventana = titulo;
        break;
    }
    case LookupPromociones::Calendarios:
        e.setSQL(TAltaPromocionesAbiertas::SqlLookupCalendarios());
        e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre")});
        e.Caption_Ventana = TituloPromocionesMeses;
        break;
    }
}

int PreguntarOrden(QWidget *padre, const QString &etiqueta)
{
    const QString texto = PreguntaOrdenar + etiqueta + PreguntaOrdenarAscendente + QStringLiteral("\r\n\r\n") + OrdenSi
        + QStringLiteral("\r\n") + OrdenNo;
    // Yes is the default button, so Enter sorts ascending. Escape or closing the box counts as
    // Cancel, because the box has that button.
    const auto r = QMessageBox::question(padre, TituloPromociones, texto,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (r == QMessageBox::Yes)
        return 1;
    if (r == QMessageBox::No)
        return 0;
    // Callers must test for -1 before using the result as a condition, since -1 would also count
    // as true.
    return -1;
}

QPair<QString, QString> ColumnaRejillaEn(TnxDBGrid *g, int seccion)
{
    const QList<ColumnaRejilla> cols = g->Columnas();
    // Valid sections go from 0 to the number of columns less one; outside that the pair holds two
    // empty strings, so an empty field name means no column.
    if (seccion < 0 || seccion >= cols.size())
        return {};
    // Titles may carry "~" where a space is meant for reading: "Total~Ventas" is returned as
    // "Total Ventas". The grid's own title is not changed, as the replacement works on a copy.
    return {cols.at(seccion).campo, QString(cols.at(seccion).titulo).replace(QLatin1Char('~'), QLatin1Char(' '))};
}
