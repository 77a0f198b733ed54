#pragma once
// How each operator's export is reached: its window (opened from the
// selection window's panel) and its writers (run by the window's
// "Exportar" and by the headless export command, so both write the same
// bytes). Each maker's export registers itself here by an explicit call;
// an operator nobody registered opens nothing.
#include "operators/MarcoExportacion.h"

#include <QString>
#include <QVector>
#include <functional>

class TDatosOperadores;

// One export to run: the operator, its period and the folder.
struct PeticionExportacion {
    int IdOperador = 0;
    PeriodoExportacion Periodo;
    QString Carpeta;
};

using EscritorExportacion =
    std::function<ResultadoEscritura(TDatosOperadores &datos, const PeticionExportacion &p, const FormateadorExportacion &formato)>;

struct EscritorOperador {
    QString Clave;        // what the command line names ("damm", "heineken-ventas", ...)
    int IdOperador = 0;
    EscritorExportacion Escribir;
};

namespace RegistroOperadores {
// ---- windows
using AbrirVentana = std::function<void(TDatosOperadores &datos, int IdOperador)>;
void RegistrarVentana(int IdOperador, AbrirVentana abrir);
bool VentanaRegistrada(int IdOperador);
// The panel's click: the registry goes to the operator's row and its window
// opens. When the row is missing the user is offered the operator's
// installation (which creates it); if it is still missing, nothing opens.
bool AbrirOperador(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog);

// "Datos Adicionales de Clientes por Operador": the additional customer
// data window, on a customer.
void RegistrarDatosAdicionales(std::function<void(int IdCliente)> abrir);
bool DatosAdicionalesRegistrados();
bool AbrirDatosAdicionales(TDatosOperadores &datos);

// ---- writers
void RegistrarEscritor(const EscritorOperador &e);
const EscritorOperador *BuscarEscritor(const QString &clave);
QStringList ClavesEscritores();

// Forgets everything (tests).
void Limpiar();
}
