#pragma once
// The stored form of a listing template: UTF-8 XML kept whole in the
// LISTADOS.LISTADO blob.
//
//   <informe generador="100" version="1" nombre="..." maestro="qClientesBonificacionesListado">
//     <pagina papel="A4" orientacion="vertical|apaisada" margenes="10 10 10 10"/>   (left top right bottom, mm)
//     <mapa nombre="TipoArticulo"><valor codigo="B" texto="Barril"/> ... <valor codigo="*" texto="Normal"/></mapa>
//     <banda tipo="titulo|cabeceraPagina|cabeceraColumnas|detalle|resumen|piePagina" alto="12" [enPrimeraPagina="no"]>
//       <texto x="0" y="0" ancho="60" alto="5" [fuente puntos negrita cursiva subrayado alineacion ajustar marco grosor color]>Cliente</texto>
//       <campo x y ancho alto expresion="IMPORTE" [mascara="#,##0.00"] [mapa="TipoArticulo"] [anterior=".." posterior=".."] .../>
//       <linea x1 y1 x2 y2 [grosor color]/>   <recuadro x y ancho alto [grosor color relleno]/>
//       <imagen x y ancho alto [campo="tEmpresas.LOGO"]>base64 of a PNG</imagen>
//     </banda>
//     <grupo clave="CODIGO" [nuevaPagina="si"]><cabecera alto="6">...</cabecera><pie alto="6">...</pie></grupo>
//   </informe>
//
// Measures in millimetres (decimal point), colours "#RRGGBB". Templates of
// any other generator, older designers' blobs and damaged bytes are refused
// with ErrorInforme; reading never crashes, whatever the bytes.
#include "ui/report/ExpresionInforme.h"
#include "ui/report/ModeloInforme.h"

#include <QByteArray>

namespace PlantillaXml {
// The LISTADOS.GENERADOR value of the templates this module writes and reads.
inline constexpr int kGenerador = 100;
inline constexpr int kVersion = 1;

// Throws ErrorInforme.
ModeloInforme leer(const QByteArray &datos);
// Layout elements painted by code (charts) are not stored.
QByteArray escribir(const ModeloInforme &modelo);
// True when the bytes carry this module's generator mark; says nothing of
// whether the rest can be read.
bool esDeEsteGenerador(const QByteArray &datos);
}
