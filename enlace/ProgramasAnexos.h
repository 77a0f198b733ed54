#pragma once
// The sibling programs the module starts: the listings program
// (InformesAnexos), the load-sheet program (ModuloRVK) and the host's forms
// tool (Tesela8_IMPRESION). They are started detached, from the module's
// folder, with their arguments as a list (no shell in between); the module
// does not wait for them and reads nothing back. The siblings read their
// arguments by position.
#include "db/Datos.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace ProgramasAnexos {
inline const QString kInformesAnexos = QStringLiteral("InformesAnexos");
inline const QString kModuloRVK = QStringLiteral("ModuloRVK");
inline const QString kFormularios = QStringLiteral("Tesela8_IMPRESION");

// The value the host passed at position 7, handed on to the siblings.
void setValorPosicion7(const QString &v);
QString valorPosicion7();

// Argument lists, in the order the siblings read them.
QStringList argumentosListado(const ParametrosSesion &p, const QString &posicion7, int NumeroListado);
QStringList argumentosInformesAnexos(const ParametrosSesion &p, const QString &posicion7, int Codigo, int Tipo,
                                     qint64 Id, bool Marca);
QStringList argumentosModuloRVK(const ParametrosSesion &p, const QString &posicion7, qint64 IdReparto,
                                const QString &CodigoRepartidor);
QStringList argumentosFormularios(const ParametrosSesion &p, const QString &nombreEjecutable);

// Where a sibling is looked for: the module's folder, else the search path.
QString rutaPrograma(const QString &nombre);

// Starts a program detached; the process id, or 0 when it did not start.
using Lanzador = std::function<qint64(const QString &programa, const QStringList &argumentos, const QString &carpeta)>;
// Tests record the starts instead; an empty one goes back to real starts.
void setLanzador(Lanzador l);
qint64 lanzar(const QString &nombre, const QStringList &argumentos);

// Asks the listings programs this module started (and only those) to close.
void cerrarInformesAnexosPropios();
}

// The listing dispatcher: 6 the daily warehouse movement, 7 the sales
// comparison, 8 the customers with competitor data; anything else nothing.
void EjecutarInformesAnexos(int NumeroListado);
// The listings program in one of its functions (80: edit a stored report).
void LanzarInformesAnexos(int Codigo, int Tipo, qint64 Id, bool Marca);
// The load-sheet program for a confirmed load.
void LanzarModuloRVK(qint64 IdReparto, const QString &CodigoRepartidor);
// "Utilidades" / "Mantenimiento Formularios".
void LanzarMantenimientoFormularios();
