#pragma once
// The datasets of a believable bonus listing (report type 8840), made up in
// memory and the same on every run: for the sample page of the documentation
// and for the listing benchmark.
#include "ui/report/FuenteDatosInforme.h"

namespace DatosMuestra {
// tEmpresas, qUsuarios, RxDatosSeleccion and qClientesBonificacionesListado
// (the master) with `filas` listing rows, a few per customer.
RegistroFuentes bonificaciones(int filas);
}
