/*
 * Lays out the day held in tMovimientoDiarioAlmacen as a landscape report, to be previewed or
 * written as a PDF. Preparar() copies the rows into a memory source and then describes the page
 * header, the column titles, the detail band and the footer over it. The list from
 * columnasListado() drives both the copied fields and the printed columns, which keeps them in
 * step. Both outputs go through Preparar(), so they share one layout.
 */
#include "warehouse/ui/ListadoMovimientoDiario.h"
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/Formatos.h"
#include "ui/report/ConstructorInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/SalidaInforme.h"

#include <QHash>

namespace {
// The source is registered under this name and the builder is given the same one; the two must
// match for the detail to find its rows.
const QString kMaestro = QStringLiteral("tMovimientoDiarioAlmacen");

// The unit-1 figures, then palettes and boxes, in the grid's order. Nineteen
// figures share a landscape page: the longest single words are split.
QVector<ColumnaMovimiento> columnasListado()
{
    // Looked up by the figure's Nombre; a figure not listed here keeps its own Titulo. The space
    // after the hyphen gives the narrow title a place to break.
    static const QHash<QString, QString> partidos = {{QStringLiteral("DEVOLUCIONES"), QStringLiteral("Devolu- ciones")},
                                                     {QStringLiteral("PROMOCIONES"), QStringLiteral("Promo- ciones")},
                                                     {QStringLiteral("RESULTANTE"), QStringLiteral("Resul- tante")}};
    QVector<ColumnaMovimiento> r;
    for (const FiguraMovimiento &f : TDatosAlmacen::Figuras())
        r.append({f.Columna(1), partidos.value(f.Nombre, f.Titulo)});
    r.append({QStringLiteral("CANT_TOTAL_PALETS_MDA"), QStringLiteral("Palets")});
    r.append({QStringLiteral("CANT_TOTAL_CAJAS_MDA"), QStringLiteral("Cajas")});
    return r;
}
}

namespace ListadoMovimientoDiario {

std::shared_ptr<const DocumentoInforme> Preparar(TDatosAlmacen &datos, const QString &usuario, const QDateTime &ahora)
{
    const QVector<ColumnaMovimiento> columnas = columnasListado();
    // The code and the name must stay at positions 0 and 1, because the copy below treats every
    // position from 2 on as a figure.
    QStringList campos{QStringLiteral("CODIGOARTICULO"), QStringLiteral("NOMBREARTICULO")};
    for (const ColumnaMovimiento &c : columnas)
        campos << c.Campo;
    auto maestro = std::make_shared<FuenteMemoria>(campos);
    const TnxIBDataSet &t = datos.tMovimientoDiarioAlmacen;
    // With a closed dataset the source keeps its fields but gets no rows.
    if (t.Activo()) {
        // Positions are looked up once per field, not once per row.
        QVector<int> indices;
        for (const QString &c : campos)
            indices << t.IndiceCampo(c);
        for (int f = 0; f < t.NumFilas(); ++f) {
            QVector<QVariant> fila;
            for (int k = 0; k < indices.size(); ++k) {
                // A field the dataset lacks becomes an empty value, so each row still has one
                // value per entry in campos.
                QVariant v = indices.at(k) >= 0 ? t.Valor(f, indices.at(k)) : QVariant();
                // Nothing or 0 is printed empty, as the grid shows it.
                if (k >= 2 && (v.isNull() || !v.isValid() || v.toDouble() == 0))
                    v = QVariant();
                fila << v;
            }
            maestro->agregarFila(fila);
        }
    }
    RegistroFuentes fuentes;
    fuentes.registrar(kMaestro, maestro);
    fuentes.setMaestro(kMaestro);

    const QString mascara = Formatos::MascaraNumero(datos.datos().empresa().DecimalesCantidad, true);
    ConstructorInforme c(MensajesAlmacen::Listado, kMaestro);
    c.apaisado().margenes(10, 10, 10, 10);
    // Taken after the orientation and the margins are set, as the usable width depends on both.
    const double ancho = c.anchoUtil();

    auto cabecera = c.cabeceraPagina(30);
    const QByteArray logo = datos.LogoEmpresa();
    // Start of the header texts: 0 without a logo, 34 with one, which is its width of 30 and a gap
    // of 4.
    double x0 = 0;
    if (!logo.isEmpty()) {
        cabecera.imagen({0, 0, 30, 18}, logo);
        x0 = 34;
    }
    cabecera.negrita(12).texto({x0, 0, 150, 7}, datos.NombreEmpresa());
    cabecera.negrita(11).texto({x0, 8, 90, 6}, MensajesAlmacen::TituloListado)
        .texto({x0 + 90, 8, 40, 6}, FormatoEspanol::fecha(QDateTime(datos.FechaMovimiento, QTime(0, 0)), QStringLiteral("dd/mm/yyyy")));
    cabecera.negrita(10).texto({x0, 15, 25, 6}, MensajesAlmacen::AlmacenListado)
        .normal(10).texto({x0 + 25, 15, 140, 6}, datos.CodigoAlmacen + QStringLiteral("  ") + datos.NombreAlmacen);
    cabecera.normal(8)
        .texto({ancho - 70, 0, 70, 5}, MensajesAlmacen::FechaImpresion + FormatoEspanol::fecha(ahora, QStringLiteral("dd/mm/yyyy")),
               Alineacion::Derecha)
        .texto({ancho - 70, 5, 70, 5}, MensajesAlmacen::Hora + FormatoEspanol::fecha(ahora, QStringLiteral("hh:nn")),
               Alineacion::Derecha)
        .texto({ancho - 70, 10, 70, 5}, MensajesAlmacen::Usuario + usuario, Alineacion::Derecha);
    cabecera.linea({0, 29}, {ancho, 29}, 0.3);

    // Code and name, then the figures sharing what is left.
    const double anchoCodigo = 16, anchoNombre = 48;
    // With a usable width of 277 and 21 columns, (277 - 16 - 48) / 21 gives about 10.1 for each.
    // The list is never empty, since pallets and boxes are always added, so there is no division
    // by zero.
    const double anchoCifra = (ancho - anchoCodigo - anchoNombre) / double(columnas.size());
    auto titulos = c.cabeceraColumnas(11);
    titulos.negrita(5.5).texto({0, 0, anchoCodigo, 8}, QStringLiteral("Cód. Artículo"))
        .texto({anchoCodigo, 0, anchoNombre, 8}, QStringLiteral("Artículo"));
    for (int k = 0; k < columnas.size(); ++k) {
        // The detail band uses this same expression for x, so each title stands over its figures;
        // change both together.
        titulos.texto({anchoCodigo + anchoNombre + k * anchoCifra, 0, anchoCifra, 10}, columnas.at(k).Caption, Alineacion::Derecha);
        titulos.ultimo().ajustar = true;
    }
    titulos.linea({0, 10.5}, {ancho, 10.5}, 0.2);

    auto detalle = c.detalle(4.2);
    detalle.normal(6).campo({0, 0, anchoCodigo, 4}, QStringLiteral("CODIGOARTICULO"))
        .campo({anchoCodigo, 0, anchoNombre, 4}, QStringLiteral("NOMBREARTICULO"));
    for (int k = 0; k < columnas.size(); ++k) {
        // The font stays in force for the fields that follow, so the resulting-stock columns turn
        // bold on and the others must set it back to normal.
        if (columnas.at(k).Campo.contains(QLatin1String("_RESULTANTE_")))
            detalle.negrita(6);
        else
            detalle.normal(6);
        detalle.campo({anchoCodigo + anchoNombre + k * anchoCifra, 0, anchoCifra, 4}, columnas.at(k).Campo, mascara,
                      Alineacion::Derecha);
    }

    // The text is an expression worked out for each page, giving for example "Página 2 de 5".
    c.piePagina(6).normal(7).campo({0, 1, ancho, 4}, QStringLiteral("'Página ' + PAGINA() + ' de ' + PAGINAS()"), {},
                                   Alineacion::Centro);
    return DocumentoInforme::preparar(c.modelo(), fuentes, ahora);
}

// The clock is read once here, so the printed date and time come from the same instant.
void Previsualizar(TDatosAlmacen &datos, const QString &usuario, QWidget *padre)
{
    SalidaInforme::previsualizar(Preparar(datos, usuario, Reloj::ahora()), padre, MensajesAlmacen::TituloVentana);
}

// The time comes from the caller, so the printed date and hour can be fixed in advance.
void EscribirPdf(TDatosAlmacen &datos, const QString &usuario, const QDateTime &ahora, const QString &ruta)
{
    SalidaInforme::escribirPdf(*Preparar(datos, usuario, ahora), ruta);
}
}
