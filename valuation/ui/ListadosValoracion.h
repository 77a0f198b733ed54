#pragma once
// The seven promotion valuation listings, laid out in code on A4 portrait:
// five for Damm (by customer and article, by article and customer, by
// customer and article with the delivery-note lines, the summary per
// article, the gifts-only settlement) and two for Mahou (the settlement and
// its gifts-only form). Each opens its data with one procedure execution,
// then goes to the preview, the printer or a PDF file.
#include "ui/report/DocumentoInforme.h"
#include "valuation/DatosValoracion.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>

class QWidget;

enum class ListadoValoracion { CliArt = 1, ArtCli, CliArtLAV, ResumenArt, Regalos, Mahou, MahouRegalos };

// What the title band prints.
struct CabeceraValoracion {
    QString Empresa;
    QByteArray Logo;
    QString Concesionario;
    QDate Desde, Hasta;
    QString Usuario;
};

namespace ListadosValoracion {
// The menu text of a listing.
QString Nombre(ListadoValoracion l);
// The title band of a request: the company, its logo, the distributor code
// of the manufacturer's registry row (blank when it has none), the user.
CabeceraValoracion Cabecera(TDatosValoracion &d, const PeticionValoracion &p);
// Opens the listing's data (its own flags: gifts-only and the order come
// from the listing, the national flag and the period from the request) and
// lays it out.
std::shared_ptr<const DocumentoInforme> Preparar(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p,
                                                 const CabeceraValoracion &c, const QDateTime &ahora);
// Opens the listing's data only (what Preparar does before laying out).
void AbrirDatos(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p);
// Lays out a listing over datasets already open.
std::shared_ptr<const DocumentoInforme> Maquetar(const TDatosValoracion &d, ListadoValoracion l,
                                                 const CabeceraValoracion &c, const QDateTime &ahora);

void Previsualizar(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p, QWidget *padre);
void EscribirPdf(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p, const QString &ruta,
                 const QDateTime &ahora);
}
